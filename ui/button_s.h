// ButtonS: a control button of the main screen. The controls are sprites in the world, not
// interface widgets: each carries a ButtonS that tests the pointer against a circle or a rectangle
// (scaled with the view unit, so the button keeps its on-screen size at any zoom), tints its
// sprite while pressed and calls one of ButtonS's operations by name, on release over the button
// or, for MethodOnClick buttons, on the press.
//
// What it does: the hit test, the tints, the events (OnButtonClicked on every press on a button,
// OnButtonUP on every release over one) and every operation of the controls: the map display
// modes, compass mode, the location picker, the full-screen Moon view, the weather view, the
// planets on the map, the windows, the borders, the eye-track, the temperature unit, the
// interface switch, the live wallpaper. Two-state switches keep their counters in ButtonSwitches
// (the names below refer to them): the counter is incremented, an old value of 0 performs the
// switch's action A, a new value of 2 its action B, then it is reduced modulo 2 (modulo 3 for the
// map display modes). Each operation acts on `Instance`'s targets (TargetGM, TargetGMs[k]; a
// missing target is skipped).
// What it does not do: anything while Commons::DisableAllTouchControl is set; the operations
// marked † in button_s.cpp do nothing while Commons::DontDisturb is set. The panels not built yet
// (the compass view, the location picker, the body visualizer's sphere, the reminders, the
// settings panel) are reached through the objects the scene gives, and a
// log line says what is not there yet.
//
//   auto* b = object->add_component<ButtonS>();     // on an object with a SpriteRenderer
//   b->ButtonSize = 0.36f;                          // radius, view units
//   b->ButtonMethod = "ChangeEarthMode";
//   b->Sprites = {mode1, mode2, mode3};
//   ButtonS::Call("CB2");                           // an operation by name, on ButtonS::Instance
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/color.h"
#include "engine/render/sprite.h"
#include "engine/ui/world_control.h"
#include "shell/button_switches.h"

namespace qv {

enum class ButtonType : int32_t { Circle = 0, Square = 1 };

class ButtonS : public engine::Cloneable<ButtonS>, public engine::WorldControl {
 public:
  using Operation = void (*)(std::string_view argument);

  // The planet switches' bits in cbodiesFlgs.
  static constexpr int32_t kVenus = 1, kMars = 2, kJupiter = 4, kMercury = 8, kSaturn = 16;

  ButtonType buttonType = ButtonType::Circle;
  float ButtonSize = 0.36f;  // circle radius, view units
  float ButtonSizeX = 0.36f, ButtonSizeY = 0.36f;
  std::string ButtonMethod;
  std::string OnClickMethod;
  bool MethodOnClick = false;
  engine::Color PresssedColor{0.55f, 0.8f, 1.0f, 1};
  engine::Color MainColor = engine::Color::white();
  engine::Object* TargetGM = nullptr;
  std::vector<engine::Object*> TargetGMs;
  std::vector<std::shared_ptr<engine::Sprite>> Sprites;
  engine::Object* Selectedbg = nullptr;
  bool InClick = false;

  // The button whose operation is running.
  static inline ButtonS* Instance = nullptr;
  static inline engine::RoutineHandle& WaitForPermissionResponse_C =
      ButtonSwitches::WaitForPermissionResponse_C;
  static inline engine::RoutineHandle& StartFreeLocationService_C =
      ButtonSwitches::StartFreeLocationService_C;
  static inline int32_t cbodiesFlgs = 0;
  static inline bool delay = false;  // the interface switch is resting
  static inline int32_t& EarthModeSwitchFactor = ButtonSwitches::EarthModeSwitchFactor;
  static inline int32_t& LayersDisplay = ButtonSwitches::LayersDisplay;
  static inline int32_t& ShowWeatherFactor = ButtonSwitches::ShowWeatherFactor;
  static inline int32_t& ChangeTemp = ButtonSwitches::ChangeTemp;
  static inline int32_t& MoonViewSwitchFactor = ButtonSwitches::MoonViewSwitchFactor;
  static inline bool& SecViewIsFull = ButtonSwitches::SecViewIsFull;
  static inline int32_t& CompassFactor = ButtonSwitches::CompassFactor;
  static inline int32_t& NavigFact = ButtonSwitches::NavigFact;
  static inline int32_t& MoonBoardersFactor = ButtonSwitches::MoonBoardersFactor;
  static inline int32_t& EyeTrackFactor = ButtonSwitches::EyeTrackFactor;
  static inline int32_t& EyeTrackFactor2 = ButtonSwitches::EyeTrackFactor2;
  static inline int32_t& expandbtn_factor = ButtonSwitches::expandbtn_factor;

  // The operation of that name; null when there is none.
  static Operation Find(std::string_view name);
  // Calls the operation of that name on Instance; false (and a warning) when there is none.
  static bool Call(std::string_view name, std::string_view argument = {});
  // This button's world-space hit under the pointer at QuickCustomButon::MousPos.
  bool IsHit(bool on_screen) const;
  // Any active control button lies under the world point (touch control leaves such presses).
  static bool AnyButtonAt(engine::Vec2 world);

  // The operations, by the names the buttons call.
  static void Reset(std::string_view = {});
  static void ChooseDate(std::string_view = {});
  static void Navigation(std::string_view = {});
  static void ChangeEarthMode(std::string_view = {});
  static void ChangeMoonMode(std::string_view = {});
  static void FullScreenMode(std::string_view = {});
  static void MoonEventCal(std::string_view = {});
  static void Compass(std::string_view = {});
  static void WriteNote(std::string_view = {});
  static void Setting(std::string_view = {});
  static void LocatMe(std::string_view = {});
  static void ShareFunc(std::string_view = {});
  static void ShowBoarders(std::string_view = {});
  static void EyeTrack(std::string_view = {});
  static void EyeTrackFunc(std::string_view = {});
  static void TutEx(std::string_view = {});
  static void TutClose(std::string_view = {});
  static void ReLoadWeather(std::string_view = {});
  static void MoonEventsSec(std::string_view = {});
  static void MoonEventspan(std::string_view = {});
  static void TemprType(std::string_view = {});
  static void expandbtn(std::string_view = {});
  static void ActiveLiveWallpaper(std::string_view = {});
  static void HideLayer(std::string_view layer);
  static void ShowLayer(std::string_view layer);
  static void ButtonFeedBackAnim(std::string_view p);
  static void CB1(std::string_view = {}) {}
  static void CB2(std::string_view = {});
  static void CB3(std::string_view = {});
  static void CB4(std::string_view = {});
  static void CB5(std::string_view = {});
  static void CB6(std::string_view = {});
  static void SelectLonLat(std::string_view = {}) {}
  static void ShowWeahter(std::string_view = {});

  // The statics back to what a new process starts with (the switch counters are ButtonSwitches').
  static void ResetStatics();

  const engine::Object& control_object() const override { return object(); }
  engine::Rect control_screen_rect() const override;
  bool control_takes_pointer() const override;

  // The scale the button had when it started (the feedback animation returns to it).
  float RestScale() const { return rest_scale_; }

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void on_destroy() override;
  void remap(const engine::CloneMap& map) override;

 private:
  static void PlanetSwitch(int32_t bit, int body);
  void SetSprite(size_t index);
  void Tint(engine::Color c);
  engine::Routine WeatherWait();
  engine::Routine MenuRest();

  static inline std::vector<ButtonS*> all_;
  float rest_scale_ = 0;
};

}  // namespace qv
