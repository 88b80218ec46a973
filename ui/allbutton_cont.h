// AllbuttonCont: the main screen's control buttons in one place, so that any code can force a
// switch into a given state (leave compass mode, leave the full-screen Moon view, close the
// location picker, ...). Each forcing operation makes the named button ButtonS::Instance, sets its
// switch counter where one is given and calls the button's operation. It also keeps the buttons
// whose picture follows the app's state current (UpdateChangingButtons, on every release over a
// button and every change of the time), and answers the map's questions about the view
// (MapViewControls: the compass, the weather view, the full-screen Moon view, a layout refresh,
// and whether a press lands on a control, which the map's fingers then leave alone). The weather
// view shows its own few buttons: the others would cover its panel and its bars.
//
// What it does not do: lay the buttons out (UIEngine does) or build them (the scene does). A
// button left empty is skipped.
//
//   auto* all = make_object("All Buttons")->add_component<AllbuttonCont>();
//   all->EarthMode_B = mode_button; all->Reset_b = reset_button; ...
//   AllbuttonCont::ResetEarthMode(2);      // the location picker's map display mode
//   AllbuttonCont::LocateMeFunction();     // as if locate-me had been pressed
#pragma once

#include <array>
#include <memory>

#include "engine/core/component.h"
#include "engine/render/sprite.h"
#include "map/map_view_controls.h"

namespace qv {

class ButtonS;

class AllbuttonCont : public engine::Cloneable<AllbuttonCont>, public MapViewControls {
 public:
  static inline AllbuttonCont* Instance = nullptr;

  ButtonS* Reset_b = nullptr;
  ButtonS* EyeTrack_B = nullptr;
  ButtonS* EyeTrack_BF = nullptr;
  ButtonS* Compass_B = nullptr;
  ButtonS* Note_B = nullptr;
  ButtonS* MoonFull_B = nullptr;
  ButtonS* Setting_B = nullptr;
  ButtonS* Notification_B = nullptr;
  ButtonS* EarthMode_B = nullptr;
  ButtonS* Nav_B = nullptr;
  ButtonS* ResetTimeButton = nullptr;
  ButtonS* TempretureSwitch = nullptr;
  ButtonS* WeatherSwitc = nullptr;
  ButtonS* MoonEvButton = nullptr;
  ButtonS* LocatMeB = nullptr;
  ButtonS* BlankMoonEvent = nullptr;
  // [0] reset at the present, [1] reset with the time shifted, [2] note disabled, [3] note
  // enabled, [4] Moon events in the full-screen Moon view, [5] Moon events otherwise.
  std::array<std::shared_ptr<engine::Sprite>, 6> ChangingButtons{};
  // The buttons shown only outside the weather view, and only in it (either may be none).
  engine::Object* PlainViewControls = nullptr;
  engine::Object* WeatherViewControls = nullptr;
  // A note may be written: the simulated time lies in the future.
  static inline bool AllowNoteAdding = false;

  static void ResetCompass();
  static void ResetFulScMoon(int factor);
  static void ResetEarthMode(int factor);
  static void ResetNavg();
  static void EyeTrackButton(int f);
  static void EyeTrackButtonF(int f);
  static void TempretureSwitchButton(int f);
  static void WeatherDwitchButton(int factor);
  static void ResetButton();
  static void LocateMeFunction();
  static void MoonEvButtonBut();
  static void MoonEvblank();
  static void HideMenue();
  static void choiceSpriteVanish_Setting();
  static void choiceSpriteVanish_NoteButton();
  // Fades the rise/set button's selection mark back; the dialog windows do as they close.
  static void choiceSpriteVanish_MoonEvButton();
  void UpdateChangingButtons();

  bool IsPlainMapView() const override;
  bool IsSecViewFull() const override;
  void ForceUiUpdate(float seconds) override;
  bool IsPointerOnControl(engine::Vec2 world) const override;
  // Nothing while the scene goes away (the objects the mode switch touches are going too).
  void ResetEarthView(int factor) override {
    if (!destroy_pending()) ResetEarthMode(factor);
  }

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void on_destroy() override;
  void remap(const engine::CloneMap& map) override;

 private:
  bool subscribed_ = false;
};

}  // namespace qv
