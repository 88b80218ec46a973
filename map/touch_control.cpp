/*
 * Turns pointer input into changes of time, map rotation, pin position and zoom. Each frame update
 * finds the pointer in the world, then either runs the two-finger gesture or takes a single press
 * through press, hold and release. A press picks what it grabs and records its start point, hold
 * measures from that point, and release turns the last motion into a spin of time and clears the
 * grabs. The clock offset, the grab flags and the framing are static state shared with other
 * classes.
 */
#include "map/touch_control.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/clone_map.h"
#include "engine/core/frame_activity.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/event_system.h"
#include "map/camer_resize.h"
#include "map/celestial_visualizer.h"
#include "map/latitude_path_line_render.h"
#include "map/map_view_controls.h"
#include "shell/app_data.h"
#include "shell/app_events.h"
#include "shell/app_settings.h"
#include "shell/commons.h"
#include "time/time_date.h"

namespace qv {
namespace {

using engine::Input;
using engine::length;
using engine::Object;
using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;

// The time wheel is the disc, the angle wheel the ring around it.
constexpr float kDiscRadius = 3.2f;
constexpr float kRingRadius = 6.2f;
// Arc per hour of the time wheel.
constexpr float kDegreesPerHour = 15;
// Slower releases than this (hours per second) leave time still.
constexpr double kMinFlingSpeed = 3;
// Two presses inside the disc within this many seconds are a double tap.
constexpr double kDoubleTapSeconds = 0.3;
// A map turn smaller than this (degrees) is not worth a save.
constexpr float kSaveRotation = 0.2f;

bool plain_map_view() {
  return MapViewControls::current().IsPlainMapView();
}

bool sec_view_full() {
  return MapViewControls::current().IsSecViewFull();
}

void force_ui_update() {
  MapViewControls::current().ForceUiUpdate(1);
}

}  // namespace

// Gives the turn from p2 to p1 around origin in degrees, counter-clockwise positive, without a
// jump at full turns. It remembers the last angle, so it wants one call per frame: a step of more
// than 100 degrees counts as crossing zero.
float RotatWheel::GetAngleBetweenPoints(Vec2 p1, Vec2 origin, Vec2 p2) {
  PrevAng = angle;
  float a = (std::atan2(p1.y - origin.y, p1.x - origin.x) -
             std::atan2(p2.y - origin.y, p2.x - origin.x)) *
            360 / 6.2831854820251465f;
  if (a < 0) a += 360;
  angle = a;
  // Going from 350 to 10 adds a turn and returns 370; going from 0 to 350 takes one off and
  // returns -10.
  if (a - PrevAng < -100) CompRotaAngle += 360;
  if (PrevAng - a < -100) CompRotaAngle -= 360;
  return a + CompRotaAngle;
}

// Both axes are divided by the width, so a distance means the same in either direction: on a 1000
// by 2000 screen the top right corner is (1, 2) and the middle (0, 0).
Vec2 TouchControl::UniformScreen(Vec2 pixels) {
  float w = static_cast<float>(std::max(1, engine::Application::screen_width()));
  float h = static_cast<float>(engine::Application::screen_height());
  return {(2 * pixels.x - w) / w, (2 * pixels.y - h) / w};
}

void TouchControl::awake() {
  // The first instance stays the shared one; later ones leave it alone.
  if (!Instance) Instance = this;
  if (!AppSettings::ItIsAwallpaper && LocatinNavigation) {
    Vec3 z = LocatinNavigation->transform().position();
    LocatinNavigation->transform().set_position({AppData::position.x, AppData::position.y, z.z});
  }
}

void TouchControl::on_destroy() {
  // Only the registered instance may clear the pointer, or destroying a second one would
  // unregister the first.
  if (Instance == this) Instance = nullptr;
}

void TouchControl::remap(const engine::CloneMap& map) {
  LocatinNavigation = map.map(LocatinNavigation);
  SeasonTouchBox = map.map(SeasonTouchBox);
  Path_visulization0nj = map.map(Path_visulization0nj);
  MoonPathVisuals = map.map(MoonPathVisuals);
}

Object* TouchControl::earth() const {
  return Object::find_with_tag("Earth");
}

void TouchControl::start() {
  // Read once: the wheels and the pin are measured from where the disc stood at start.
  if (Object* e = earth()) RotationCenter = e->transform().position().xy();
  if (!SeasonTouchBox) SeasonTouchBox = Object::find("Moon Ori");
  if (!Path_visulization0nj) Path_visulization0nj = Object::find("Path visulization");
  if (!MoonPathVisuals) MoonPathVisuals = Object::find("Visual Setting");
  // Multi-touch is always on in this engine's input.
}

void TouchControl::RsetEveryThing() {
  // Offset and base are cleared together, since hold computes the offset from the base. With the
  // grabs gone, a finger still down moves nothing until it presses again.
  TimeDate::EngineOffsetHours = 0;
  TimeDate::AddedTime = 0;
  TouchSpeed = 0;
  TimeWheelGraped = AngleWheelGraped = SeasonBarGrapped = false;
}

LatitudePathLineRender* TouchControl::paths() const {
  return MoonPathVisuals ? MoonPathVisuals->get_component<LatitudePathLineRender>() : nullptr;
}

void TouchControl::DisableTropicLines() {
  LatitudePathLineRender::body_decl_type = 0;
  if (LatitudePathLineRender* p = paths()) p->set_enabled(false);
  if (Path_visulization0nj) Path_visulization0nj->set_active(false);
}

void TouchControl::ZoomCelestalCompass() {
  Object* pos = Object::find_with_tag("ObserverPos");
  CamerResize* cr = CamerResize::Instance;
  if (pos) {
    Vec3 p = pos->transform().position();
    // Keeps the camera's own depth, so only x and y move to just above the pin.
    float z = cr ? cr->transform().position().z : CamerResize::ZoomPosition.z;
    CamerResize::ZoomPosition = {p.x, p.y + 0.25f, z};
  }
  CamerResize::SetZoomValue(3.52f, true);
}

void TouchControl::ZoomToOrigin() {
  CamerResize::SetZoomValue(1, true);
  CamerResize::ZoomPosition = CamerResize::InitialPosition;
  zoomCount = 0;
}

void TouchControl::ZoomLayers(bool /*StopTouchDisablingTimer*/) {
  Object* dome = Object::find_with_tag("Celestial Compass");
  if (!dome) return;
  Vec2 c = dome->transform().position().xy();
  // The hit radius follows the dome's size: at scale 2 it is 0.86. It uses the press point, which
  // press must have stored before calling this.
  if (length(WorldMousPosOnClick - c) >= 0.43f * dome->transform().local_scale().x) return;
  auto* r = dome->get_component<engine::Renderer>();
  engine::Material* m = r ? r->effective_material() : nullptr;
  // The dome can be zoomed to only while its material draws it.
  if (!m || !m->is_keyword_enabled("_WithDome")) return;
  DisableTouchRotatForAsec(0.5f);
  ZoomCelestalCompass();
}

void TouchControl::DisableTouchRotatForAsec(float time) {
  DisableTouchRotate = true;
  // Stops the earlier timer, which would otherwise end the new pause too soon.
  if (rotation_pause_) stop_routine(rotation_pause_);
  rotation_pause_ = start_routine(enable_rotation_after(time));
}

engine::Routine TouchControl::enable_rotation_after(float time) {
  co_await engine::seconds(time);
  // While a location is being picked, rotation stays off when the pause ends. Otherwise the start
  // point moves to the pointer, so movement during the pause is not measured as a turn.
  if (!AllowLocationChange) {
    WorldMousPosOnClick = WorldMousPos;
    DisableTouchRotate = false;
  }
}

// Ends the double-tap window. Each press starts its own timer, so a second press at 0.2 s makes
// the count 2, and the first timer clears it at 0.3 s.
engine::Routine TouchControl::reset_count_touch() {
  co_await engine::seconds(kDoubleTapSeconds);
  CountTouch = 0;
}

void TouchControl::ChangeLocationNavigation(Vec3 v3) {
  // The pin moves only in location picking, so other presses may call this freely.
  if (AppSettings::ItIsAwallpaper || !AllowLocationChange || !LocatinNavigation) return;
  float z = LocatinNavigation->transform().position().z;
  LocatinNavigation->transform().set_position({v3.x, v3.y, z});
}

void TouchControl::update() {
  // Time spinning moves the whole sky: every frame is drawn.
  if (TouchSpeed != 0) engine::FrameActivity::keep_full_rate();
  if (engine::Camera* cam = engine::Camera::main()) {
    Vec2 p = Input::pointer_position();
    WorldMousPos = cam->screen_to_world_point({p.x, p.y, 0}).xy();
  }
  // The framing checks the pointer against the view's borders every frame, but it may run before
  // this; a new press is judged where it is now.
  if (CamerResize::Instance) OutOfBounds = CamerResize::Instance->PointerOutOfBounds(WorldMousPos);
  // The pointer and its bounds are already up to date here, but presses and the spin stop: the
  // spin is added further down.
  if (Commons::DisableAllTouchControl) return;

  if (Input::touch_count() >= 2) {
    two_fingers();
    // A pinch is input too: the framing's release check must see it end.
    input_activity();
    // Skips the single-pointer part, so a spin pauses during the gesture and an open press is not
    // released yet.
    return;
  }
  // Not reached while two fingers are down, so the zoom from before the pinch stays fixed as its
  // base.
  Prev_FreeZoom = FreeZoom;
  two_live_ = false;

  // A press starts on the frame the pointer goes down, or again on the first single-pointer frame
  // after a two-finger gesture. The interface takes presses that land on it, and the map leaves
  // them alone.
  if (Input::pointer_down() || (Input::pointer_held() && RecordMouseButtonDownAgain)) {
    RecordMouseButtonDownAgain = false;
    // Decided once per press: one that began on the interface or a button stays refused even if
    // the finger slides onto the map.
    pressed_ = !engine::EventSystem::pointer_over_ui() &&
               !engine::EventSystem::pointer_captured() &&
               !MapViewControls::current().IsPointerOnControl(WorldMousPos);
    if (pressed_) press();
  }
  // In location-picking mode the pin follows a finger that pressed on the disc, within the disc.
  if (pin_press_ && pressed_ && Input::pointer_held() && !Input::pointer_down() &&
      length(WorldMousPos - RotationCenter) < kDiscRadius) {
    ChangeLocationNavigation(Vec3(WorldMousPos, 0));
    // The start point follows the pin, so dragging it builds up no turn.
    WorldMousPosOnClick = WorldMousPos;
  }
  if (Input::pointer_held() && pressed_ && !DisableTouchRotate) hold();
  // A release that fell into a two-finger frame still ends the press here.
  if (pressed_ && (Input::pointer_up() || !Input::pointer_held())) {
    release();
    pressed_ = false;
  }

  // TouchSpeed is in hours per second; at 6 a frame of 0.02 s adds 0.12 hours.
  TimeDate::EngineOffsetHours += TouchSpeed * engine::Time::delta_time();
  input_activity();
}

void TouchControl::press() {
  WorldMousPosOnClick = WorldMousPos;
  RecordMouseButtonDownAgain = false;
  SeasonBarDragMag = 0;
  // A press taken up again after two fingers measures from here: the turns, the angle and the
  // speed of its first part are gone with its start point.
  TouchRot.reset();
  prevAngle = 0;
  catchAngTouchWheel = SmoothingDouble(0, 0);
  if (!OutOfBounds) {
    // Touching the map stops a running spin, and the time reached becomes the base that hold turns
    // from.
    TouchSpeed = 0;
    TimeDate::AddedTime = TimeDate::EngineOffsetHours;
    float d = length(WorldMousPos - RotationCenter);
    pin_press_ = d < kDiscRadius && AllowLocationChange;
    if (d < kDiscRadius) {
      ChangeLocationNavigation(Vec3(WorldMousPos, 0));
      if (Commons::EnableZoom) {
        // Only the count of exactly 2 zooms, so a third quick press does not zoom again.
        if (++CountTouch == 2) {
          force_ui_update();
          ZoomLayers(false);
        }
        start_routine(reset_count_touch());
      }
      if (!AllowLocationChange) TimeWheelGraped = true;
    } else if (d > kDiscRadius && d < kRingRadius) {
      // The ring starts beyond the disc. In location picking neither wheel is grabbed, so the
      // finger moves the pin without changing time or rotation.
      if (!AllowLocationChange) AngleWheelGraped = true;
    }
  }
  // Independent of the wheels and the view's bounds, so one press can hold the bar and a wheel
  // together. The bar's area is everything right of and above the box's screen position.
  if (SeasonTouchBox && plain_map_view()) {
    if (engine::Camera* cam = engine::Camera::main()) {
      Vec3 corner = cam->world_to_screen_point(SeasonTouchBox->transform().position());
      Vec2 p = Input::pointer_position();
      if (p.x > corner.x && p.y > corner.y) SeasonBarGrapped = true;
    }
  }
}

void TouchControl::hold() {
  float theta = TouchRot.GetAngleBetweenPoints(WorldMousPos, RotationCenter, WorldMousPosOnClick);
  recorded_WheelAngle = -theta;

  if (TimeWheelGraped) {
    // Computed from the base and the whole turn, not added up per frame, so rounding does not pile
    // up: 30 degrees clockwise is theta = -30 and gives base + 2 hours.
    TimeDate::EngineOffsetHours = TimeDate::AddedTime - theta / kDegreesPerHour;
    // Follows the same hours only for the velocity, which release reads as the fling speed.
    catchAngTouchWheel.SmoothedV(-theta / kDegreesPerHour, 0.1f);
  }

  // Applies just the part of the turn not yet applied; an unmoved finger causes no layout or
  // events.
  if (AngleWheelGraped && !sec_view_full() && theta != prevAngle) {
    float delta = theta - prevAngle;
    Object* disc = earth();
    Vec3 centre = disc ? disc->transform().position() : Vec3(RotationCenter, 0);
    if (disc) disc->transform().rotate({0, 0, delta});
    AppData::viewAngDelta -= delta;
    if (TimeDate::Instance) TimeDate::Instance->EarthMapRotation += delta;
    // The framing is re-centred only while the view is not zoomed, so a zoomed view stays where
    // the user put it.
    if (zoomCount == 0 && FreeZoom == 0)
      CamerResize::UpdateCamXPos(AppSettings::ItIsAwallpaper ? -0.5f : 0);
    force_ui_update();
    if (LocatinNavigation) {
      auto& t = LocatinNavigation->transform();
      float z = t.position().z;
      // The pin turns about the disc's centre to stay on the same spot of the map; its depth is
      // put back before the place is stored.
      t.rotate_around(centre, {0, 0, 1}, delta);
      Vec3 p = t.position();
      t.set_position({p.x, p.y, z});
      AppData::position = t.position();
    } else {
      // No pin in this scene: the saved place still turns with the map.
      float r = delta * 0.017453292f, c = std::cos(r), s = std::sin(r);
      Vec2 v = AppData::position.xy() - centre.xy();
      AppData::position = {centre.x + v.x * c - v.y * s, centre.y + v.x * s + v.y * c,
                           AppData::position.z};
    }
    // Raised once the disc, the pin and the stored place have all turned, so listeners see them in
    // agreement.
    AppEvents::OnMapRotated();
    prevAngle = theta;
  }

  if (SeasonBarGrapped) {
    float dx = WorldMousPos.x - WorldMousPosOnClick.x;
    float unit = CamerResize::sync_size();
    // The drag is measured in view units, so it feels the same at any zoom; a unit of 0 counts as
    // no drag.
    SeasonBarDragMag = unit > 0 ? length(WorldMousPos - WorldMousPosOnClick) / unit : 0;
    // p is the wait in seconds between steps of one day: a drag of 0.5 steps each half second, and
    // from 0.99 on the wait is 0.01 s. Drags up to 0.1 do not step.
    float p = std::max(0.01f, 1 - SeasonBarDragMag);
    double now = engine::Time::time();
    if (now - RecTime > p && SeasonBarDragMag > 0.1f) {
      TimeDate::EngineOffsetHours += dx >= 0 ? 24 : -24;
      RecTime = now;
    }
    // Carries the drag's strength and side to the season indicator: half a unit to the left gives
    // 3 * 0.5 * -1 = -1.5, and the floor on p keeps it within 2.97 either way.
    f_value = 3 * (1 - p) * (dx < 0 ? -1 : 1);
  }
}

void TouchControl::release() {
  pin_press_ = false;
  prevAngle = 0;
  // Keeps the time reached as the new base before the grabs are cleared.
  TimeDate::AddedTime = TimeDate::EngineOffsetHours;
  TouchRot.reset();

  if (!OutOfBounds) {
    double v = catchAngTouchWheel.velocity;
    // A slow release stops dead: 2.5 hours per second becomes 0, while 4 goes on as the spin.
    TouchSpeed = std::fabs(v) < kMinFlingSpeed ? 0 : v;
    CelestialVisualizer::PickCbodyBody(false, -1);
  }
  // Cleared after its velocity is read, so the next press starts without old speed.
  catchAngTouchWheel = SmoothingDouble(0, 0);
  TimeWheelGraped = false;

  // Judged on the net turn of the press, so turning back to the start saves nothing. The flag must
  // still be set here.
  if (AngleWheelGraped && std::fabs(recorded_WheelAngle) > kSaveRotation) AppData::SaveData();
  AngleWheelGraped = false;

  // A press that hardly moved is a tap on the bar, and taps step through states: from hidden at 0
  // the first shows the lines at 1, the second goes to 2, and the third hides them and returns to
  // 0.
  if (SeasonBarGrapped && SeasonBarDragMag < 0.05f) {
    LatitudePathLineRender* p = paths();
    if (p && p->enabled() && LatitudePathLineRender::body_decl_type != 1) {
      DisableTropicLines();
    } else {
      if (p) p->set_enabled(true);
      if (Path_visulization0nj) Path_visulization0nj->set_active(true);
      ++LatitudePathLineRender::body_decl_type;
      AppEvents::OnTime_Changed();
    }
  }
  SeasonBarGrapped = false;
  f_value = 0;
}

void TouchControl::two_fingers() {
  // Makes the first single-pointer frame afterwards count as a new press, so the finger left down
  // does not continue from an old start point.
  RecordMouseButtonDownAgain = true;
  if (Input::touch_count() != 2) {
    two_live_ = false;  // three or more: nothing moves, and two again start afresh
    return;
  }
  zoomDeagPos[0] = Input::touch(0).position;
  zoomDeagPos[1] = Input::touch(1).position;
  TouchPhase second = Input::touch(1).phase;
  bool live = second == TouchPhase::Began || second == TouchPhase::Moved ||
              second == TouchPhase::Stationary;
  // The second finger's phase decides; once it lifts, the next pair starts afresh.
  if (!live) {
    two_live_ = false;
    return;
  }
  bool starting = second == TouchPhase::Began || !two_live_;
  // Asked only at the start: a gesture that began over the interface is ignored to its end, and
  // one that began on the map may slide over it.
  if (starting) two_over_ui_ = engine::EventSystem::pointer_over_ui();
  two_live_ = true;
  if (two_over_ui_) return;
  FreeDragMovment(starting);
  FreeDragZoom(starting);
}

void TouchControl::FreeDragMovment(bool starting) {
  const float init = CamerResize::InitialeResizeValue, min = CamerResize::MinZoomValue;
  float range = init - min;
  // The view's size at this zoom, from init at FreeZoom 0 down to min: with 4.91 and 0.82, a
  // FreeZoom of 2 gives 2.91. It turns screen distance into world distance.
  float k = init + (min - init) * std::clamp(range != 0 ? FreeZoom / range : 0.0f, 0.0f, 1.0f);
  Vec2 b = UniformScreen((zoomDeagPos[0] + zoomDeagPos[1]) * 0.5f) * k;
  if (starting) {
    FirstPos = b;
    deadzongate1 = true;
  }
  if (deadzongate1) {
    // Scaled by k, so the dead zone covers the same distance on screen at any zoom.
    if (length(b - FirstPos) < k * DragDeadZone) return;
    // Leaving the dead zone restarts the measure here, so the view does not jump by the distance
    // already covered.
    FirstPos = b;
    deadzongate1 = false;
  }
  Vec2 move = b - FirstPos;
  // The framing moves against the fingers, which makes the map follow them.
  CamerResize::ZoomPosition.x -= move.x;
  CamerResize::ZoomPosition.y -= move.y;
  FirstPos = b;
}

void TouchControl::FreeDragZoom(bool starting) {
  float a = length(UniformScreen(zoomDeagPos[0]) - UniformScreen(zoomDeagPos[1]));
  if (starting) {
    FirstDist = a;
    deadzongat2 = true;
  }
  float e = a - FirstDist;
  float z = deadzongat2 ? ZoomDeadZone : 0;
  // Only the part beyond the dead zone counts, with its sign: e = -0.3 and a zone of 0.1 give
  // -0.2.
  float c = (e > 0 ? 1.0f : e < 0 ? -1.0f : 0.0f) * std::max(0.0f, std::fabs(e) - z);
  // Once spreading leaves the dead zone, the distance is measured from here without it. Closing
  // fingers keep it subtracted, so zooming out also begins smoothly.
  if (c > 0 && deadzongat2) {
    FirstDist = a;
    c = 0;
    deadzongat2 = false;
  }
  // Added to the zoom from before the pinch, not the last frame's: a spread of 0.5 adds 1.5. The
  // inner max keeps the upper limit from falling below 0, as clamp requires.
  FreeZoom =
      std::clamp(Prev_FreeZoom + 3 * c, 0.0f,
                 std::max(0.0f, CamerResize::InitialeResizeValue - CamerResize::MinZoomValue));
  CamerResize::SetZoomValue(FreeZoom, false);
}

// Reports only changes, so holding a finger raises one event at the start and one at the end.
// Scrolling counts as input too.
void TouchControl::input_activity() {
  bool any = Input::any_input() || Input::scroll().x != 0 || Input::scroll().y != 0;
  if (any && !any_input_) AppEvents::OnAnynputCDown();
  if (!any && any_input_) AppEvents::OnAnyInputReleased();
  any_input_ = any;
}

}  // namespace qv
