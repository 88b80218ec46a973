/*
 * Frames the map camera by easing its zoom and position toward target_RsizeValue and ZoomPosition
 * each frame; the zoom then sets the orthographic size. The start and any later change of window
 * size work out the widest view, from which zoom values are counted inward. When input is
 * released, ReleaseCheck pulls the targets back to the default view or inside the drag bounds. A
 * wallpaper gets the easing but no window fitting, release handling or pooled objects.
 */
#include "map/camer_resize.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/clone_map.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "map/beziercurve.h"
#include "map/map_view_controls.h"
#include "map/touch_control.h"
#include "shell/app_events.h"
#include "shell/app_settings.h"
#include "time/time_date.h"

namespace qv {
namespace {

using engine::Object;
using engine::Vec3;

// The zoom value of the default framing: one unit narrower than the widest view.
constexpr float kDefaultZoom = 1;
// The widest view a phone starts with; the default framing is one unit narrower.
constexpr float kPhoneInitialResize = 4.91f;

float screen_ratio_height_over_width() {
  int w = engine::Application::screen_width(), h = engine::Application::screen_height();
  return w > 0 && h > 0 ? static_cast<float>(h) / static_cast<float>(w) : CamerResize::Def;
}

void set_active(Object* o, bool active) {
  if (o) o->set_active(active);
}

}  // namespace

void CamerResize::awake() {
  if (!Instance) Instance = this;
  thisBez = object().get_component<beziercurve>();
  // Each framing starts from its scene's default view: the zoom is static, so the last scene's
  // zoom would otherwise carry over and every new start would narrow the view further.
  ResizeValue = AppSettings::ItIsAwallpaper ? 3.91f : 4.91f;
}

void CamerResize::on_destroy() {
  // A wallpaper never subscribes, nor does an object destroyed before its start.
  if (subscribed_)
    AppEvents::register_AnyInputReleased -=
        AppEventListener::bind<&CamerResize::ReleaseCheck>(this);
  if (Instance == this) Instance = nullptr;
}

void CamerResize::remap(const engine::CloneMap& map) {
  for (auto& o : KeepSizePool)
    o = map.map(o);
  for (auto& o : BoarderPosition)
    o = map.map(o);
  WeatherController = map.map(WeatherController);
  thisBez = map.map(thisBez);
}

// Before start has cached a camera, this looks on the object itself and then takes the main one.
// The result can be null, so callers test it.
engine::Camera* CamerResize::camera() const {
  if (cam) return cam;
  if (auto* c = object().get_component<engine::Camera>()) return c;
  return engine::Camera::main();
}

void CamerResize::start() {
  cam = camera();
  Vec3 p = transform().position();
  // A clock that started first may already have placed the camera for the map's rotation; the
  // x it measured from is the one to keep.
  if (!x_captured_) initialXPos = p.x;
  x_captured_ = true;
  InitialPosition = ZoomPosition = p;

  int w = engine::Application::screen_width(), h = engine::Application::screen_height();
  ScreenRation = w > 0 && h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 0.5f;
  if (ScreenRation > 0.7f) {
    if (Object* earth = Object::find_with_tag("Earth"))
      earth->transform().set_local_scale(earth->transform().local_scale() * 0.9f);
  }
  InitialeResizeValue = target_RsizeValue = ResizeValue;
  if (!AppSettings::ItIsAwallpaper) {
    fit_window();
    // The zoom restarts at the widest view and SetZoomValue below sets the target one unit closer,
    // so the map opens by easing inward, for example from 4.91 to 3.91.
    ResizeValue = target_RsizeValue = InitialeResizeValue;
  }
  sm = SmoothingFloat(ResizeValue, 0);
  smv3 = SmoothingVec3(p, {});
  if (AppSettings::ItIsAwallpaper) return;

  gm = Object::find_all_with_tag("SunMoonData");
  gm2 = Object::find_all_with_tag("WeatherData");
  moonLeftCornerDisplay = Object::find_with_tag("Moon View");
  SeasonalBarHandle = Object::find("Seasonal Bar TouchS");
  showWeatherBars(false);
  SetZoomValue(kDefaultZoom, true);
  AppEvents::register_AnyInputReleased += AppEventListener::bind<&CamerResize::ReleaseCheck>(this);
  subscribed_ = true;
}

float CamerResize::DefaultResizeValue(int width, int height, float disc_below) {
  const float phone = kPhoneInitialResize - kDefaultZoom;
  if (width <= 0 || height <= 0 || Portrait(width, height)) return phone;
  const float def = static_cast<float>(height) / static_cast<float>(width);
  return std::max(kSideHalfWidth, (DiscFitRadius + std::fabs(disc_below)) / def);
}

void CamerResize::fit_window() {
  int w = engine::Application::screen_width(), h = engine::Application::screen_height();
  if (w <= 0 || h <= 0) return;
  framed_width_ = w;
  framed_height_ = h;
  Object* earth = Object::find_with_tag("Earth");
  const float below = earth ? InitialPosition.y - earth->transform().position().y : 0;
  // Portrait gives 3.91 + 1 = 4.91, which is also the floor for landscape.
  InitialeResizeValue =
      std::max(kPhoneInitialResize, DefaultResizeValue(w, h, below) + kDefaultZoom);
  ResizeValue = std::min(ResizeValue, InitialeResizeValue);
}

void CamerResize::update() {
  // A resized window (not a minimised one) is framed again, back at its default view.
  int w = engine::Application::screen_width(), h = engine::Application::screen_height();
  if (!AppSettings::ItIsAwallpaper && w > 0 && h > 0 &&
      (w != framed_width_ || h != framed_height_)) {
    fit_window();
    SetZoomValue(kDefaultZoom, true);
    ZoomPosition = InitialPosition;
  }
  step();
}

void CamerResize::step() {
  const float dt = engine::Time::delta_time();
  ResizeValue = SmoothingFloat::Step(ResizeValue, target_RsizeValue, sm.velocity, zoom_speed, dt);
  sm.target = ResizeValue;
  Vec3 p = SmoothingVec3::Step(transform().position(), ZoomPosition, smv3.velocity, zoom_speed, dt);
  smv3.target = p;
  transform().set_position(p);

  if (std::fabs(sm.velocity + smv3.velocity.x + smv3.velocity.y) > 0.0001f) {
    MapViewControls::current().ForceUiUpdate(1);
    AppEvents::OnDoubleTouchControlChanged();
  }

  // std::clamp needs its upper bound no lower than its lower one, which the inner max guarantees
  // even for a very small widest view.
  ResizeValue = std::clamp(ResizeValue, MinZoomValue, std::max(MinZoomValue, InitialeResizeValue));
  Def = screen_ratio_height_over_width();
  if (engine::Camera* c = camera()) c->orthographic_size = Def * ResizeValue;
  if (AppSettings::ItIsAwallpaper) return;

  if (!KeepSizePool.empty() && KeepSizePool[0]) {
    Vec3 k = KeepSizePool[0]->transform().position();
    KeepSizePool[0]->transform().set_position({p.x, p.y, k.z});
  }
  const float s = sync_size();
  for (Object* o : KeepSizePool)
    if (o) o->transform().set_local_scale({s, s, s});

  TouchControl::OutOfBounds = PointerOutOfBounds(TouchControl::WorldMousPos);
}

// Entries 0 to 3 bound the left, right, top and bottom; an unset entry sets no limit on its side.
bool CamerResize::PointerOutOfBounds(engine::Vec2 m) const {
  auto beyond = [&](int i, auto test) {
    return BoarderPosition[i] && test(BoarderPosition[i]->transform().position());
  };
  return beyond(0, [&](Vec3 b) { return m.x < b.x; }) ||
         beyond(1, [&](Vec3 b) { return m.x > b.x; }) ||
         beyond(2, [&](Vec3 b) { return m.y > b.y; }) ||
         beyond(3, [&](Vec3 b) { return m.y < b.y; });
}

// With a widest view of 4.91, v = 1 gives a target of 3.91. Only the target changes here; step
// eases the camera to it.
void CamerResize::SetZoomValue(float v, bool SetPrevValue) {
  target_RsizeValue = InitialeResizeValue - v;
  if (SetPrevValue) TouchControl::RestZoom(v);
}

void CamerResize::UpdateCamXPos(float yOffset) {
  CamerResize* self = Instance;
  if (!self) return;
  Vec3 p = self->transform().position();
  if (!self->x_captured_) {
    self->initialXPos = p.x;
    self->x_captured_ = true;
  }
  float rotation = TimeDate::Instance ? TimeDate::Instance->EarthMapRotation : 0;
  // The offset is measured from a rotation of 64.6 degrees and is zero at both ends of the turn,
  // so the camera does not jump at the wrap. Half a turn on, at 244.6, t is 0.5 and x shifts by
  // 0.25 * 0.25 * 0.75, about 0.047.
  float t = std::fmod(rotation - 64.6f, 360.0f);
  // fmod keeps the sign of its input: a rotation of 0 gives -64.6, which becomes 295.4.
  if (t < 0) t += 360;
  t = std::clamp(t, 0.0f, 360.0f) / 360;
  Vec3 to{self->initialXPos + 0.25f * t * t * (1 - t * t), yOffset + 2.8f, p.z};
  self->transform().set_position(to);
  // The home and target positions move along, or the next step would ease the camera back to the
  // old place.
  InitialPosition = ZoomPosition = to;
}

// Passing false ends the easing at once: zoom and position jump to their targets, and one step
// applies them to the camera. Passing true does nothing.
void CamerResize::IsCameOffsetAdjust(bool adjust) {
  if (adjust) return;
  ResizeValue = target_RsizeValue;
  transform().set_position(ZoomPosition);
  step();
}

void CamerResize::GetFrustrimPositions(Vec3& bottomLeft, Vec3& topRight) const {
  engine::Camera* c = camera();
  if (!c) {
    bottomLeft = topRight = transform().position();
    return;
  }
  bottomLeft = c->viewport_to_world_point({0, 0, c->near_clip});
  topRight = c->viewport_to_world_point({1, 1, c->near_clip});
}

void CamerResize::ReleaseCheck() {
  Vec3 bl, tr;
  GetFrustrimPositions(bl, tr);
  Vec3 p = transform().position();
  // Wider than the default view, any pan is dropped and the camera goes home.
  if (ResizeValue > InitialeResizeValue - kDefaultZoom) {
    SetZoomValue(kDefaultZoom, true);
    ZoomPosition = InitialPosition;
    return;
  }
  const engine::Rect& b = FreeDragBounndries;
  Vec3 to = p;
  // Horizontally the view's edges must stay inside the bounds, vertically only the camera's
  // centre. The target moves by the overshoot: a right edge at 3.4 against a limit of 3 shifts it
  // 0.4 left.
  if (tr.x > b.x_max())
    to.x -= tr.x - b.x_max();
  else if (bl.x < b.x)
    to.x += b.x - bl.x;
  if (p.y > b.y_max())
    to.y -= p.y - b.y_max();
  else if (p.y < b.y)
    to.y += b.y - p.y;
  ZoomPosition = to;
}

void CamerResize::showWeatherBars(bool ShowWeatherData) {
  for (Object* o : gm) {
    if (!o) continue;
    bool bars = o->name() == "Left and Right Bar cont";
    // The bar container stays active in both modes and only its line is switched off for weather;
    // the other objects in this group are hidden.
    o->set_active(!ShowWeatherData || bars);
    if (bars)
      if (auto* line = o->get_component<engine::LineRenderer>())
        line->set_enabled(!ShowWeatherData);
  }
  for (Object* o : gm2)
    set_active(o, ShowWeatherData);
  set_active(WeatherController, ShowWeatherData);
  set_active(moonLeftCornerDisplay, !ShowWeatherData);
  set_active(SeasonalBarHandle, !ShowWeatherData);
}

}  // namespace qv
