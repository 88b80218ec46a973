// ChooseLocation: the pin mode, in which a touch on the disc moves the observer's pin there. It is
// the component of the mode's object (the location picker, which the navigation button shows and
// hides): while enabled it watches the pin, shows the pin's latitude and longitude and the zone of
// that place, and keeps the sky model, the zone and the shown time on the pin; disabled, it saves
// the pin's place and gives the map its touch and its display mode back.
//
// What it does:
//   - on enable: hides ViewDraw (the direction bar, "Direction Bar" when not set) until it is
//     disabled; allows pin moves (TouchControl::AllowLocationChange) 0.5 s later, so a touch of
//     the first half second moves nothing; puts touch control's last click point on the pin;
//     shows the zone label and the pin sprite; suspends map rotation by touch;
//   - every frame after the updates: scales the pin sprite to the camera's orthographic size /
//     10.58 (the same size on screen at any zoom); when the last click point or the pin has moved,
//     raises OnPinPointLocation_Changed, puts the markers' observer on the pin, refreshes the zone
//     and, when the display zone is the pinned place's, the shown time in the same frame; writes
//     "(lat, lon)" with two decimals (Arabic: ArabicDegree) and the zone label (the zone id, or
//     its Arabic name, then the offset, "Asia/Tokyo +9"), which is fully visible again and fades
//     out 1 s after the last move;
//   - on disable: saves the pin's place as the setting `position` (nothing else changes in the
//     settings), restores touch, sets the eye-track switch EyeTrackFactor2 to 1, hides the pin
//     sprite and the zone label, forbids pin moves and sets the map display mode back (through
//     MapViewControls::ResetEarthView(0)).
// What it does not do: move the pin (touch control does, on a press or a drag on the disc), build
// its objects or labels (the scene does), or save `Lat` and `Lon` (the device's fix).
//
//   auto* picker = make_object("Location Picker");
//   auto* cl = picker->add_component<ChooseLocation>();
//   cl->LocationPointPar = pin_marker; cl->TZonText = zone_label; cl->LonLat = coordinates_label;
//   picker->set_active(true);    // the mode opens; set_active(false) closes it and saves
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/vec.h"
#include "engine/render/color.h"
#include "map/lerp_animation.h"

namespace qv::engine {
class TextMesh;
}

namespace qv {

class ChooseLocation : public engine::Cloneable<ChooseLocation> {
 public:
  // The pin sprite of the mode (at the observer's pin), hidden while the mode is closed.
  engine::Object* LocationPointPar = nullptr;
  // Hidden while the mode is open (the direction bar).
  engine::Object* ViewDraw = nullptr;
  // The zone label, which fades out after each move, and the coordinate label.
  engine::TextMesh* TZonText = nullptr;
  engine::TextMesh* LonLat = nullptr;

  // The click point last handled, in the map plane.
  engine::Vec2 refMousPos{};
  // The running wait before the zone label's fade-out.
  engine::RoutineHandle fadeanimcoro;

  // The zone label's fade: its colour when the scene made it, and the faded colour.
  engine::Color FadeIniCol = engine::Color::white();
  engine::Color FadeZero{1, 1, 1, 0};
  LerpAnimation fade;
  float fade_speed = 7.5f;

  static constexpr float kGuardSeconds = 0.5f;
  static constexpr float kFadeDelaySeconds = 1;
  static constexpr float kPinScaleDivisor = 10.58f;

  // The coordinate label's text for a place, in the interface language: "(21.42, 39.83)".
  static std::string CoordinatesText(float latitude, float longitude);
  // The zone label's text for the zone tzData holds now: "Asia/Riyadh +3".
  static std::string ZoneText();

 protected:
  void awake() override;
  void on_enable() override;
  void on_disable() override;
  void late_update() override;
  void remap(const engine::CloneMap& map) override;

 private:
  void PinMoved();
  engine::Routine allow_after_guard();
  engine::Routine fade_out_later();
  engine::Vec2 pin_position() const;

  engine::RoutineHandle guard_;
  engine::Vec2 ref_pin_{};  // the pin's place last handled
  bool view_draw_was_active_ = false;
};

}  // namespace qv
