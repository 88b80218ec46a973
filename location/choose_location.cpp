#include "location/choose_location.h"

#include "engine/core/clone_map.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "map/celestial_bodies.h"
#include "map/coordinate_conversion.h"
#include "map/map_view_controls.h"
#include "map/touch_control.h"
#include "shell/app_data.h"
#include "shell/app_events.h"
#include "shell/button_switches.h"
#include "shell/commons.h"
#include "time/time_date.h"
#include "time/time_type.h"
#include "time/tz_data.h"
#include "ui/text/arabic_text.h"
#include "ui/text/number_format.h"

namespace qv {
namespace {

using engine::Object;
using engine::Vec2;
using engine::Vec3;

// The direction bar's root object, hidden while the mode is open.
constexpr const char* kDirectionBar = "Direction Bar";
// Below this squared distance the click point has not moved.
constexpr float kMovedSquared = 1e-10f;

bool arabic() {
  return Commons::main_language == AppLanguage::Arb;
}

void show(Object* o, bool on) {
  if (o) o->set_active(on);
}

}  // namespace

std::string ChooseLocation::CoordinatesText(float latitude, float longitude) {
  if (arabic())
    return "(" + ArabicText::ArabicDegree(latitude) + ", " + ArabicText::ArabicDegree(longitude) +
           ")";
  return "(" + NumberFormat::format(latitude, "0.00") + ", " +
         NumberFormat::format(longitude, "0.00") + ")";
}

std::string ChooseLocation::ZoneText() {
  const std::string name =
      arabic() ? ArabicText::arabn(tzData::ArabicName()) : tzData::Current_TimeZoneName;
  return name + " " + tzData::OffsetText();
}

void ChooseLocation::awake() {
  if (TZonText) FadeIniCol = TZonText->color;
}

void ChooseLocation::remap(const engine::CloneMap& map) {
  LocationPointPar = map.map(LocationPointPar);
  ViewDraw = map.map(ViewDraw);
  TZonText = map.map(TZonText);
  LonLat = map.map(LonLat);
}

Vec2 ChooseLocation::pin_position() const {
  if (LocationPointPar) return LocationPointPar->transform().position().xy();
  const TouchControl* tc = TouchControl::Instance;
  if (tc && tc->LocatinNavigation) return tc->LocatinNavigation->transform().position().xy();
  return AppData::position.xy();
}

void ChooseLocation::on_enable() {
  if (!ViewDraw) ViewDraw = Object::find(kDirectionBar);
  view_draw_was_active_ = ViewDraw && ViewDraw->active_self();
  show(ViewDraw, false);
  guard_ = start_routine(allow_after_guard());
  TouchControl::WorldMousPosOnClick = pin_position();
  // The labels are written on the first frame, whether or not the pin moves.
  refMousPos = {1e30f, 1e30f};
  if (TZonText) show(&TZonText->object(), true);
  show(LocationPointPar, true);
  if (TouchControl* tc = TouchControl::Instance) tc->DisableTouchRotate = true;
}

engine::Routine ChooseLocation::allow_after_guard() {
  co_await engine::seconds(kGuardSeconds);
  if (TouchControl* tc = TouchControl::Instance) tc->AllowLocationChange = true;
}

void ChooseLocation::on_disable() {
  // A close within the guard must not leave pin moves allowed once it ends.
  if (guard_) stop_routine(guard_);
  if (fadeanimcoro) stop_routine(fadeanimcoro);
  fade.Reset();
  const Vec2 p = pin_position();
  AppData::position = {p.x, p.y, AppData::position.z};
  AppData::SaveData();
  // The scene going away with the mode open: the place is kept, and there is no map left to give
  // its touch and its display mode back to.
  if (destroy_pending() || object().destroy_pending()) return;
  TouchControl* tc = TouchControl::Instance;
  if (tc) tc->DisableTouchRotate = false;
  Commons::DisableAllTouchControl = false;
  ButtonSwitches::EyeTrackFactor2 = 1;
  show(LocationPointPar, false);
  // A label under the mode's object is hidden with it; set inactive on its own while its parent is
  // being hidden, its components would be left enabled.
  if (TZonText && TZonText->object().active_in_hierarchy()) show(&TZonText->object(), false);
  if (tc) tc->AllowLocationChange = false;
  // The direction bar comes back as it was when the mode opened.
  if (view_draw_was_active_) show(ViewDraw, true);
  MapViewControls::current().ResetEarthView(0);
}

void ChooseLocation::late_update() {
  if (LocationPointPar) {
    if (engine::Camera* cam = engine::Camera::main()) {
      const float s = cam->orthographic_size / kPinScaleDivisor;
      const float z = LocationPointPar->transform().local_scale().z;
      LocationPointPar->transform().set_local_scale({s, s, z});
    }
  }
  if (fade.LerpGate && TZonText) TZonText->color = fade.LerpColor(FadeIniCol, FadeZero, fade_speed);
  // The pin itself is watched too: a press inside the guard moves the click point but not the pin,
  // and a later press on the same point moves the pin but not the click point.
  const Vec2 d = TouchControl::WorldMousPosOnClick - refMousPos;
  const Vec2 m = pin_position() - ref_pin_;
  if (d.x * d.x + d.y * d.y < kMovedSquared && m.x * m.x + m.y * m.y < kMovedSquared) return;
  PinMoved();
}

void ChooseLocation::PinMoved() {
  AppEvents::OnPinPointLocation_Changed();
  const Vec2 lonlat = CoordinateConversion::World2DToGeographic(pin_position());
  if (LonLat) LonLat->text = CoordinatesText(lonlat.y, lonlat.x);
  CelestialBodies::Latitude = lonlat.y;
  CelestialBodies::Longitude = lonlat.x;
  tzData::UpdatetzInfo();
  // The time shown in the pinned place's zone follows the pin in this frame.
  if (AppData::TimeZone == static_cast<int32_t>(TimeType::GeoTimezon) && TimeDate::Instance)
    TimeDate::Instance->ShowInDisplayZone();
  if (TZonText) TZonText->text = ZoneText();
  refMousPos = TouchControl::WorldMousPosOnClick;
  ref_pin_ = pin_position();

  if (TZonText) TZonText->color = FadeIniCol;
  if (fadeanimcoro) stop_routine(fadeanimcoro);
  fade.Reset();
  fadeanimcoro = start_routine(fade_out_later());
}

engine::Routine ChooseLocation::fade_out_later() {
  co_await engine::seconds(kFadeDelaySeconds);
  fade.LerpGate = true;
}

}  // namespace qv
