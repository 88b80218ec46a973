/*
 * Forces the main screen's switches into a chosen state by replaying their buttons' operations. An
 * operation in ButtonS adds one to its counter, acts on the new value and wraps it, so callers
 * pass the value before the wanted one: CompassFactor 0 becomes 1, which is compass mode off. The
 * operations find their objects through ButtonS::Instance, so press() sets it first; some methods
 * then put the previous button back, while others leave the new one running. The same counters
 * decide the sprites, the weather and plain groups, and the answers given to the map.
 */
#include "ui/allbutton_cont.h"

#include "engine/core/clone_map.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "map/camer_resize.h"
#include "shell/app_events.h"
#include "time/time_date.h"
#include "ui/ap_dia_app_anim.h"
#include "ui/button_s.h"
#include "ui/ui_engine.h"

namespace qv {
namespace {

// Makes `b` the running button, sets the counter when given and calls `op`; `op` runs with no
// button when the scene has none.
void press(ButtonS* b, void (*op)(std::string_view), int32_t* counter = nullptr, int value = 0) {
  ButtonS::Instance = b;
  if (counter) *counter = value;
  op({});
}

ButtonS* button(ButtonS* AllbuttonCont::*field) {
  return AllbuttonCont::Instance ? AllbuttonCont::Instance->*field : nullptr;
}

// Opens the fade back on the selection mark, taken to be the button's first child as in
// ButtonS::start.
void vanish(ButtonS* b) {
  if (!b) return;
  if (engine::Object* bg = b->object().child(0))
    if (auto* anim = bg->get_component<ApDiaAppAnim>()) anim->l2.LerpGate = true;
}

void sprite(ButtonS* b, const std::shared_ptr<engine::Sprite>& s) {
  if (!b || !s) return;
  if (auto* sr = b->object().get_component<engine::SpriteRenderer>()) sr->set_sprite(s);
}

}  // namespace

void AllbuttonCont::awake() {
  if (!Instance) Instance = this;
  MapViewControls::install(this);
}

void AllbuttonCont::on_destroy() {
  // The flag is set in start(), so a component destroyed before it started has nothing to remove.
  if (subscribed_) {
    AppEvents::register_ButtonUP -=
        AppEventListener::bind<&AllbuttonCont::UpdateChangingButtons>(this);
    AppEvents::register_OnTime_Changed -=
        AppEventListener::bind<&AllbuttonCont::UpdateChangingButtons>(this);
  }
  if (Instance == this) {
    Instance = nullptr;
    MapViewControls::install(nullptr);
  }
}

void AllbuttonCont::start() {
  AppEvents::register_ButtonUP +=
      AppEventListener::bind<&AllbuttonCont::UpdateChangingButtons>(this);
  AppEvents::register_OnTime_Changed +=
      AppEventListener::bind<&AllbuttonCont::UpdateChangingButtons>(this);
  subscribed_ = true;
  // The events report later changes, so the first pictures are set here.
  UpdateChangingButtons();
}

void AllbuttonCont::update() {
  // A counter of 0 means the weather view is on. Comparing with active_self below keeps the layout
  // refresh to the frames where a group really changes.
  const bool weather = ButtonS::ShowWeatherFactor == 0;
  for (auto [group, shown] :
       {std::pair{PlainViewControls, !weather}, {WeatherViewControls, weather}})
    if (group && group->active_self() != shown) {
      group->set_active(shown);
      UIEngine::Force_Ui_Update(1);
    }
}

// Points a clone's fields at the cloned objects; a new button field has to join this list too.
void AllbuttonCont::remap(const engine::CloneMap& map) {
  PlainViewControls = map.map(PlainViewControls);
  WeatherViewControls = map.map(WeatherViewControls);
  for (ButtonS** b : {&Reset_b, &EyeTrack_B, &EyeTrack_BF, &Compass_B, &Note_B, &MoonFull_B,
                      &Setting_B, &Notification_B, &EarthMode_B, &Nav_B, &ResetTimeButton,
                      &TempretureSwitch, &WeatherSwitc, &MoonEvButton, &LocatMeB, &BlankMoonEvent})
    *b = map.map(*b);
}

void AllbuttonCont::ResetCompass() {
  press(button(&AllbuttonCont::Compass_B), &ButtonS::Compass, &ButtonS::CompassFactor, 0);
}

// Factor 0 leaves the full view and 1 enters it, since FullScreenMode counts up before it decides.
void AllbuttonCont::ResetFulScMoon(int factor) {
  press(button(&AllbuttonCont::MoonFull_B), &ButtonS::FullScreenMode,
        &ButtonS::MoonViewSwitchFactor, factor);
  // A factor that neither leaves nor enters (the shell's 255 at start) would leave the counter
  // at 0, "full view", under the normal view, and the next press would only leave it again.
  if (!ButtonS::SecViewIsFull) ButtonS::MoonViewSwitchFactor = 1;
}

// In map mode, factors 0, 1 and 2 select display modes 1, 2 and 3; in compass mode, 0 turns the
// dome on and 1 turns it off.
void AllbuttonCont::ResetEarthMode(int factor) {
  ButtonS* before = ButtonS::Instance;
  press(button(&AllbuttonCont::EarthMode_B), &ButtonS::ChangeEarthMode,
        &ButtonS::EarthModeSwitchFactor, factor);
  ButtonS::Instance = before;
}

void AllbuttonCont::ResetNavg() {
  if (ButtonS::NavigFact != 1) return;
  ButtonS* before = ButtonS::Instance;
  // Navigation steps this 1 to 2, its closing branch, and wraps it to 0.
  press(button(&AllbuttonCont::Nav_B), &ButtonS::Navigation, &ButtonS::NavigFact, 1);
  ButtonS::Instance = before;
}

void AllbuttonCont::EyeTrackButton(int f) {
  ButtonS* before = ButtonS::Instance;
  press(button(&AllbuttonCont::EyeTrack_B), &ButtonS::EyeTrack, &ButtonS::EyeTrackFactor, f);
  ButtonS::Instance = before;
}

void AllbuttonCont::EyeTrackButtonF(int f) {
  ButtonS* before = ButtonS::Instance;
  press(button(&AllbuttonCont::EyeTrack_BF), &ButtonS::EyeTrackFunc, &ButtonS::EyeTrackFactor2, f);
  ButtonS::Instance = before;
}

void AllbuttonCont::TempretureSwitchButton(int f) {
  press(button(&AllbuttonCont::TempretureSwitch), &ButtonS::TemprType, &ButtonS::ChangeTemp, f);
}

void AllbuttonCont::WeatherDwitchButton(int factor) {
  ButtonS* before = ButtonS::Instance;
  press(button(&AllbuttonCont::WeatherSwitc), &ButtonS::ShowWeahter, &ButtonS::ShowWeatherFactor,
        factor);
  ButtonS::Instance = before;
}

void AllbuttonCont::ResetButton() {
  press(button(&AllbuttonCont::Reset_b), &ButtonS::Reset);
}

void AllbuttonCont::LocateMeFunction() {
  press(button(&AllbuttonCont::LocatMeB), &ButtonS::LocatMe);
}

void AllbuttonCont::MoonEvButtonBut() {
  press(button(&AllbuttonCont::MoonEvButton), &ButtonS::MoonEventsSec);
}

void AllbuttonCont::MoonEvblank() {
  press(button(&AllbuttonCont::BlankMoonEvent), &ButtonS::MoonEventspan);
}

void AllbuttonCont::HideMenue() {
  // Zero makes expandbtn step to 1, the branch that hides the interface.
  ButtonS::expandbtn_factor = 0;
  ButtonS::expandbtn();
}

void AllbuttonCont::choiceSpriteVanish_Setting() {
  vanish(button(&AllbuttonCont::Setting_B));
}

void AllbuttonCont::choiceSpriteVanish_NoteButton() {
  vanish(button(&AllbuttonCont::Note_B));
}

void AllbuttonCont::choiceSpriteVanish_MoonEvButton() {
  vanish(button(&AllbuttonCont::MoonEvButton));
}

// A shift of -2 hours picks sprites 1 and 2 (time shifted, note disabled); +2 hours picks 1 and 3.
// Sprite 4 needs map mode as well as the full Moon view, the same case in which FullScreenMode
// gives the Moon events button its other operation.
void AllbuttonCont::UpdateChangingButtons() {
  const double offset = TimeDate::EngineOffsetHours;
  sprite(ResetTimeButton ? ResetTimeButton : Reset_b, ChangingButtons[offset != 0 ? 1 : 0]);
  AllowNoteAdding = offset > 0;
  sprite(Note_B, ChangingButtons[AllowNoteAdding ? 3 : 2]);
  const bool full = ButtonS::SecViewIsFull && ButtonS::CompassFactor == 1;
  sprite(MoonEvButton, ChangingButtons[full ? 4 : 5]);
}

bool AllbuttonCont::IsPlainMapView() const {
  return ButtonS::CompassFactor == 1 && ButtonS::ShowWeatherFactor == 1;
}

bool AllbuttonCont::IsSecViewFull() const {
  return ButtonS::SecViewIsFull;
}

void AllbuttonCont::ForceUiUpdate(float seconds) {
  UIEngine::Force_Ui_Update(seconds);
}

bool AllbuttonCont::IsPointerOnControl(engine::Vec2 world) const {
  return ButtonS::AnyButtonAt(world);
}

}  // namespace qv
