/*
 * Turns pointer presses on the scene's controls into static operations. Each frame a button tests
 * its own area, makes itself ButtonS::Instance and calls the operation named in its text field
 * through a name table. Operations work on the running button's targets, so one that calls
 * AllbuttonCont, which may change Instance, has to keep or restore it. Two-way switches are
 * counters: the operation adds one, acts on the result and wraps it, so a value set beforehand
 * chooses the branch. Compass mode, navigation, the full Moon view and the weather view close one
 * another by this means.
 */
#include "ui/button_s.h"

#include <algorithm>
#include <map>

#include "engine/core/application.h"
#include "engine/core/clone_map.h"
#include "engine/core/input.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/text_mesh.h"
#include "location/gps.h"
#include "map/camer_resize.h"
#include "map/campass.h"
#include "map/celestial_bodies.h"
#include "map/celestial_visualizer.h"
#include "map/earth_sript.h"
#include "map/touch_control.h"
#include "moon_events/two_input_dialogue.h"
#include "platform/location/location_service.h"
#include "platform/permissions/permission_store.h"
#include "shell/app_data.h"
#include "shell/app_events.h"
#include "shell/app_settings.h"
#include "shell/commons.h"
#include "shell/native_qor_plugins.h"
#include "shell/shell_link.h"
#include "sky/cbody_name.h"
#include "time/time_date.h"
#include "ui/allbutton_cont.h"
#include "ui/ap_dia_app_anim.h"
#include "ui/app_shell_link.h"
#include "ui/custom_canvs.h"
#include "ui/quick_custom_buton.h"
#include "ui/screen_shot.h"
#include "ui/tutorial_script.h"
#include "ui/ui_engine.h"
#include "ui/window_dialog.h"
#include "ui/window_overlay_controller.h"

namespace qv {
namespace {

using engine::Object;
using engine::Vec3;

// The target k of the running button; none when it or the button is missing.
Object* target(size_t k) {
  ButtonS* b = ButtonS::Instance;
  return b && k < b->TargetGMs.size() ? b->TargetGMs[k] : nullptr;
}

void show(Object* o, bool on) {
  if (o) o->set_active(on);
}

// The index is looked up in the running button's own list, so the same k means different objects
// in Navigation and in Compass, and a change of Instance switches the list for the calls after it.
void show_k(size_t k, bool on) {
  show(target(k), on);
}

// The selection background's appear (l1) or disappear (l2) animation.
void play(Object* selectedbg, bool appear) {
  if (!selectedbg) return;
  if (auto* anim = selectedbg->get_component<ApDiaAppAnim>()) {
    (appear ? anim->l1 : anim->l2).LerpGate = true;
  }
  // Both directions activate the object, and neither hides it when the fade ends: the animation
  // changes just the colour.
  selectedbg->set_active(true);
}

void play_selected(bool appear) {
  if (ButtonS::Instance) play(ButtonS::Instance->Selectedbg, appear);
}

// Gives the shared material, so a keyword set through it reaches other renderers using the same
// one. The pointer is not owned and is meant for use at once.
engine::Material* material_of(Object* o) {
  if (!o) return nullptr;
  auto* r = o->get_component<engine::Renderer>();
  return r ? r->shared_material().get() : nullptr;
}

void set_scale(float s) {
  if (ButtonS::Instance) ButtonS::Instance->transform().set_local_scale({s, s, s});
}

// Queues the two-input window as the reminder (true) or the coordinate dialog.
void open_two_input(bool notification) {
  Object* window = TwoInputDialogue::Template.get();
  if (!window) {
    engine::Log::warning("controls: this scene has no two-input window");
    return;
  }
  // The static flag is set before the window is queued and the window's own field after, once
  // AddWindow has returned it.
  TwoInputDialogue::is_notification = notification;
  Object* shown = WindowOverlayController::AddWindow(*window, 0);
  if (auto* dialog = shown ? shown->get_component<TwoInputDialogue>() : nullptr)
    dialog->notification_form = notification;
}

// A move of the full-screen Moon view: the object's layer swaps between "Earth" and "Default",
// it goes under `parent` at a uniform `scale` and a local position.
void move(Object* trg, Object* parent, float scale, Vec3 local) {
  if (!trg) return;
  const int earth = engine::Layers::layer("Earth");
  // The layer is flipped, not set, so entering and leaving the full view must move the same object
  // once each, or it ends on the wrong layer.
  trg->set_layer(trg->layer() == earth ? 0 : earth);
  // The parent comes first because the scale and position set next are relative to it.
  trg->transform().set_parent(parent ? &parent->transform() : nullptr, false);
  trg->transform().set_local_scale({scale, scale, scale});
  trg->transform().set_local_position(local);
}

Object* button_parent() {
  return ButtonS::Instance ? ButtonS::Instance->object().parent() : nullptr;
}

// The operations marked † here do nothing while the app asks not to be disturbed.
bool disturbed() {
  return Commons::DontDisturb;
}

// Maps the names a button can hold in ButtonMethod or OnClickMethod to their operations; one
// missing here cannot be called by name. The table is built on first use, so it does not depend on
// the order of static initialisation, and std::less<> allows a lookup by string_view without
// making a string.
const std::map<std::string, ButtonS::Operation, std::less<>>& operations() {
  static const std::map<std::string, ButtonS::Operation, std::less<>> kOperations = {
      {"Reset", &ButtonS::Reset},
      {"ChooseDate", &ButtonS::ChooseDate},
      {"Navigation", &ButtonS::Navigation},
      {"ChangeEarthMode", &ButtonS::ChangeEarthMode},
      {"ChangeMoonMode", &ButtonS::ChangeMoonMode},
      {"FullScreenMode", &ButtonS::FullScreenMode},
      {"MoonEventCal", &ButtonS::MoonEventCal},
      {"Compass", &ButtonS::Compass},
      {"WriteNote", &ButtonS::WriteNote},
      {"Setting", &ButtonS::Setting},
      {"LocatMe", &ButtonS::LocatMe},
      {"ShareFunc", &ButtonS::ShareFunc},
      {"ShowBoarders", &ButtonS::ShowBoarders},
      {"EyeTrack", &ButtonS::EyeTrack},
      {"EyeTrackFunc", &ButtonS::EyeTrackFunc},
      {"TutEx", &ButtonS::TutEx},
      {"TutClose", &ButtonS::TutClose},
      {"ReLoadWeather", &ButtonS::ReLoadWeather},
      {"MoonEventsSec", &ButtonS::MoonEventsSec},
      {"MoonEventspan", &ButtonS::MoonEventspan},
      {"TemprType", &ButtonS::TemprType},
      {"expandbtn", &ButtonS::expandbtn},
      {"ActiveLiveWallpaper", &ButtonS::ActiveLiveWallpaper},
      {"HideLayer", &ButtonS::HideLayer},
      {"ShowLayer", &ButtonS::ShowLayer},
      {"ButtonFeedBackAnim", &ButtonS::ButtonFeedBackAnim},
      {"CB1", &ButtonS::CB1},
      {"CB2", &ButtonS::CB2},
      {"CB3", &ButtonS::CB3},
      {"CB4", &ButtonS::CB4},
      {"CB5", &ButtonS::CB5},
      {"CB6", &ButtonS::CB6},
      {"SelectLonLat", &ButtonS::SelectLonLat},
      {"ShowWeahter", &ButtonS::ShowWeahter},
  };
  return kOperations;
}

}  // namespace

ButtonS::Operation ButtonS::Find(std::string_view name) {
  auto it = operations().find(name);
  return it == operations().end() ? nullptr : it->second;
}

// The result tells just whether the name exists: an operation that returns early, for example
// while the app is not to be disturbed, still gives true.
bool ButtonS::Call(std::string_view name, std::string_view argument) {
  Operation op = Find(name);
  if (!op) {
    engine::Log::warning("controls: no operation \"" + std::string(name) + "\"");
    return false;
  }
  op(argument);
  return true;
}

// The switch counters are not reset here. Clearing delay matters because a MenuRest that never
// resumed would leave expandbtn locked.
void ButtonS::ResetStatics() {
  Instance = nullptr;
  cbodiesFlgs = 0;
  delay = false;
  all_.clear();
}

void ButtonS::awake() {
  all_.push_back(this);
}

// Leaves neither the list used by AnyButtonAt nor Instance pointing at a destroyed button.
void ButtonS::on_destroy() {
  std::erase(all_, this);
  if (Instance == this) Instance = nullptr;
}

void ButtonS::remap(const engine::CloneMap& map) {
  TargetGM = map.map(TargetGM);
  for (auto& o : TargetGMs)
    o = map.map(o);
  Selectedbg = map.map(Selectedbg);
}

void ButtonS::start() {
  // A misspelt operation name is reported when the scene starts, before anyone presses the button.
  if (!ButtonMethod.empty() && !Find(ButtonMethod))
    engine::Log::warning("controls: " + object().name() + " calls no operation \"" + ButtonMethod +
                         "\"");
  if (auto* sr = object().get_component<engine::SpriteRenderer>()) {
    // The colour and scale are saved while the button is at rest: update() goes back to this
    // colour after a press, and ButtonFeedBackAnim scales from this size.
    MainColor = sr->color;
    if (!Selectedbg) Selectedbg = object().child(0);
  }
  rest_scale_ = transform().local_scale().x;
}

bool ButtonS::IsHit(bool on_screen) const {
  const engine::Vec2 at = transform().position().xy();
  const float s = CamerResize::sync_size();
  return buttonType == ButtonType::Circle
             ? QuickCustomButon::HitCircle(at, ButtonSize, s, on_screen)
             : QuickCustomButon::HitSquare(at, ButtonSizeX, ButtonSizeY, s, on_screen);
}

// Projects two opposite corners of the control to pixels. The sizes are half extents: a circle at
// x = 2 with ButtonSize 0.5 and a sync size of 2 reaches 1 unit each way, from x = 1 to x = 3, and
// gets its enclosing square. Without a main camera the rectangle is empty.
engine::Rect ButtonS::control_screen_rect() const {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return {};
  const float s = CamerResize::sync_size();
  const float hx = (buttonType == ButtonType::Circle ? ButtonSize : ButtonSizeX) * s;
  const float hy = (buttonType == ButtonType::Circle ? ButtonSize : ButtonSizeY) * s;
  const Vec3 c = transform().position();
  const Vec3 a = cam->world_to_screen_point({c.x - hx, c.y - hy, c.z});
  const Vec3 b = cam->world_to_screen_point({c.x + hx, c.y + hy, c.z});
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

bool ButtonS::control_takes_pointer() const {
  return is_active_and_enabled() && !Commons::DisableAllTouchControl;
}

// Asks whether a world point lies on a button that is active in the hierarchy, without pressing
// it. The hit test takes its point from the static MousPos, so that is swapped for the call and
// put back, or the buttons updated later would test the wrong place.
bool ButtonS::AnyButtonAt(engine::Vec2 world) {
  const engine::Vec2 before = QuickCustomButon::MousPos;
  QuickCustomButon::MousPos = world;
  bool hit = std::any_of(all_.begin(), all_.end(), [](const ButtonS* b) {
    return b->object().active_in_hierarchy() && b->IsHit(true);
  });
  QuickCustomButon::MousPos = before;
  return hit;
}

void ButtonS::Tint(engine::Color c) {
  if (auto* sr = object().get_component<engine::SpriteRenderer>()) sr->color = c;
}

void ButtonS::SetSprite(size_t index) {
  if (index >= Sprites.size() || !Sprites[index]) return;
  if (auto* sr = object().get_component<engine::SpriteRenderer>()) sr->set_sprite(Sprites[index]);
}

// A click needs the press and the release on the same button. Pressing here, sliding off and
// letting go runs nothing, because the release outside clears InClick; sliding on from elsewhere
// runs nothing either, because InClick was never set. With MethodOnClick the operation runs on the
// press instead, and the release does not run it again.
void ButtonS::update() {
  if (Commons::DisableAllTouchControl) return;
  const engine::Vec2 pixels = engine::Input::pointer_position();
  if (engine::Camera* cam = engine::Camera::main())
    QuickCustomButon::MousPos = cam->screen_to_world_point({pixels.x, pixels.y, 0}).xy();
  const bool on_screen = QuickCustomButon::OnScreen(pixels, engine::Application::screen_width(),
                                                    engine::Application::screen_height());
  if (IsHit(on_screen)) {
    if (engine::Input::pointer_down()) {
      if (buttonType == ButtonType::Circle)
        UIEngine::Force_Ui_Update(1);
      else
        Instance = this;
      InClick = true;
      Tint(PresssedColor);
      if (MethodOnClick) {
        Instance = this;
        Call(OnClickMethod);
      }
      AppEvents::OnButtonClicked();
    }
    if (engine::Input::pointer_up()) {
      Instance = this;
      if (InClick && !MethodOnClick) Call(ButtonMethod);
      // Sent after the operation, so AllbuttonCont::UpdateChangingButtons, which listens to it,
      // picks its sprites from the new state. It is sent even when the press began elsewhere.
      AppEvents::OnButtonUP();
    }
  }
  // Outside the hit test on purpose: a release anywhere ends the press and restores the colour.
  if (engine::Input::pointer_up()) {
    InClick = false;
    Tint(MainColor);
  }
}

// ---- Operations --------------------------------------------------------------------------------

void ButtonS::Reset(std::string_view) {
  CelestialVisualizer::DetachTracker();
  // Navigation is closed before the eye-track calls below, because EyeTrackFunc returns at once
  // while NavigFact is 1.
  AllbuttonCont::ResetNavg();
  TouchControl::RsetEveryThing();
  TimeDate::EngineOffsetHours = 0;
  AllbuttonCont::EyeTrackButton(0);
  AllbuttonCont::EyeTrackButtonF(0);
  Commons::EnableZoom = true;
}

void ButtonS::ChooseDate(std::string_view) {
  if (disturbed()) return;
  // With navigation open, the button asks for coordinates instead of a time.
  if (NavigFact == 1) {
    open_two_input(false);
    return;
  }
  WindowDialog::Open(WindowDialogType::ChooseTime);
  AllbuttonCont::ResetNavg();
}

// Opens navigation when the counter was 0 and closes it when it was 1. The full Moon view is left
// first, and since that makes the Moon button the running one, Instance is pointed at the
// navigation button again before any target is looked up.
void ButtonS::Navigation(std::string_view) {
  if (disturbed()) return;
  if (SecViewIsFull) {
    AllbuttonCont::ResetFulScMoon(0);
    if (AllbuttonCont::Instance && AllbuttonCont::Instance->Nav_B)
      Instance = AllbuttonCont::Instance->Nav_B;
  }
  ButtonS* self = Instance;
  // The counter is already 1 while the opening branch runs, so the Compass call inside it sees
  // navigation as open and skips the targets it shows for the plain map.
  const int32_t old = NavigFact++;
  if (old == 0) {
    play_selected(true);
    if (self) show(self->TargetGM, true);
    show_k(2, true);
    show_k(3, true);
    for (size_t k : {5u, 6u, 0u, 1u, 4u})
      show_k(k, false);
    AllbuttonCont::EyeTrackButton(1);
    AllbuttonCont::WeatherDwitchButton(0);
    AllbuttonCont::ResetCompass();
    AppSettings::HandleLocationAcessRejection(
        "Location Permission Required",
        "The Permission to access this device location is needed for compass accuracy");
    // Has to follow ResetCompass, so that ChangeEarthMode takes its map branch. Factor 2 becomes
    // mode 3, the one mode that does not call ResetNavg; another would close navigation again
    // right here.
    AllbuttonCont::ResetEarthMode(2);
  }
  if (NavigFact == 2) {
    Instance = self;
    show_k(2, false);
    show_k(5, true);
    show_k(6, true);
    // CompassFactor is 1 in map mode. When Compass is turning compass mode on, it calls this with
    // the counter at 2, so the compass targets are shown, not the map's.
    if (CompassFactor == 1) {
      show_k(0, true);
      show_k(1, true);
      show_k(3, false);
      if (AppData::Map == 1 && EarthSript::Instance) EarthSript::Instance->LoadMapSetting(1);
    } else {
      show_k(4, true);
    }
    play_selected(false);
    if (self) show(self->TargetGM, false);
    AllbuttonCont::EyeTrackButton(0);
    CelestialBodies::UpdateLonLatFromSavedData();
  }
  NavigFact %= 2;
}

// One counter serves two cycles: dome on and off in compass mode, three display modes on the map.
// A 2 left by the map becomes 3 in compass mode, which changes neither the dome nor the sprite and
// wraps to 1.
void ButtonS::ChangeEarthMode(std::string_view) {
  ButtonS* self = Instance;
  if (CompassFactor == 0) {
    set_scale(0.3f);
    const int32_t dome = ++EarthModeSwitchFactor;
    if (dome == 1 || dome == 2) {
      if (self) self->SetSprite(dome == 1 ? 4 : 3);
      if (engine::Material* m = material_of(self ? self->TargetGM : nullptr))
        m->set_keyword("_WithDome", dome == 1);
    }
    EarthModeSwitchFactor %= 2;
    return;
  }
  set_scale(0.19f);
  engine::Material* earth = EarthSript::mat.get();
  if (earth) earth->set_float("_Ambiant", 0.226f);
  ++EarthModeSwitchFactor;
  const int mode = EarthModeSwitchFactor;
  using engine::Shader;
  auto global = [](const char* k, bool on) {
    on ? Shader::enable_keyword(k) : Shader::disable_keyword(k);
  };
  global("_Second_Display", mode == 2);
  global("_Third_Display", mode == 3);
  if (earth) {
    earth->set_keyword("_Standerd", mode == 1);
    earth->set_keyword("_night_mode_Light", mode == 2);
    earth->set_keyword("_noSunSpot", mode == 3);
    earth->set_float("_Ambiant", mode == 2 ? 0.261f : 0.226f);
  }
  // The clamp keeps the sprite index within 0 to 2 for larger forced factors: 5 gives mode 6,
  // which picks sprite 2 and wraps to 0.
  if (self) self->SetSprite(static_cast<size_t>(std::clamp(mode, 1, 3) - 1));
  // Navigation uses mode 3, so a change to another mode closes it.
  if (mode != 3) AllbuttonCont::ResetNavg();
  EarthModeSwitchFactor %= 3;
}

// Toggles the fixed compass arrow while the compass is enabled, and otherwise the lines on the
// target's material. Compass sets LayersDisplay to 1, so the first press after it takes the
// switch-off branch.
void ButtonS::ChangeMoonMode(std::string_view) {
  ButtonS* self = Instance;
  const int32_t old = LayersDisplay++;
  engine::Material* lines = material_of(self ? self->TargetGM : nullptr);
  const bool compass = Campass::CampassEnabled;
  if (old == 0) {
    if (compass)
      Campass::CompassArrowIsFixed = true;
    else if (lines)
      lines->enable_keyword("_SHOW_LINES");
  }
  if (LayersDisplay == 2) {
    if (compass)
      Campass::CompassArrowIsFixed = false;
    else if (lines)
      lines->disable_keyword("_SHOW_LINES");
  }
  LayersDisplay %= 2;
}

// Counter 1 is the normal view and 0 the full one: a press at 1 steps to 2, enters the full view
// and wraps to 0, and the next press steps to 1 and leaves it. What gets moved depends on compass
// mode, target 8 in it and TargetGM outside it, so Compass and Navigation leave the full view
// before they change the mode.
void ButtonS::FullScreenMode(std::string_view) {
  if (disturbed()) return;
  ButtonS* self = Instance;
  AllbuttonCont::ResetNavg();
  Instance = self;
  Object* c = target(10);
  if (c) {
    if (auto* canvs = c->get_component<CustomCanvs>()) canvs->enabled = false;
    move(c, button_parent(), 0.025f, {0.412f, -0.427f, -2.28f});
    // move() has just flipped the layer, but this object belongs on the default one in both views,
    // so it is set outright.
    c->set_layer(0);
  }
  Object* earth = EarthSript::Instance ? &EarthSript::Instance->object() : nullptr;
  const int32_t old = MoonViewSwitchFactor++;
  const bool compass = CompassFactor == 0;
  if (old == 0) {
    EarthSript::Render_Earth_black_In_Limit = 0;
    show_k(5, true);
    SecViewIsFull = false;
    if (CamerResize::Instance) CamerResize::Instance->IsCameOffsetAdjust(false);
    if (TouchControl::Instance) TouchControl::Instance->DisableTouchRotate = false;
    // The Moon events button changes its operation with the view: the rise and set window here,
    // the calendar once the full view is entered in map mode.
    if (Object* ev = target(13)) {
      ev->transform().set_local_scale({0.17f, 0.17f, 1});
      if (auto* b = ev->get_component<ButtonS>()) b->ButtonMethod = "MoonEventsSec";
    }
    if (compass) {
      show_k(12, true);
      move(target(8), button_parent(), 1, {-0.046f, 0, 0});
    } else if (self) {
      move(self->TargetGM, button_parent(), 1, {-0.046f, 0, 0});
    }
    if (earth) move(earth, nullptr, EarthSript::EarthInitialScale.x, {0, 2.13f, 2.29f});
    show_k(4, false);
    show_k(5, true);
  }
  if (MoonViewSwitchFactor == 2) {
    CelestialVisualizer::DetachTracker();
    if (TouchControl::Instance) TouchControl::Instance->DisableTropicLines();
    // Entering sets this limit to 600 and leaving sets it back to 0, so the two branches have to
    // stay paired.
    EarthSript::Render_Earth_black_In_Limit = 600;
    show_k(5, false);
    SecViewIsFull = true;
    if (c) {
      if (auto* canvs = c->get_component<CustomCanvs>()) canvs->enabled = true;
      c->transform().set_local_position({0.462f, -0.427f, -2.28f});
      c->transform().set_local_scale({0.06f, 0.06f, 0.06f});
    }
    if (compass) {
      if (TouchControl::Instance) TouchControl::Instance->DisableTouchRotate = true;
      show_k(12, false);
      move(target(8), target(6), 7.929f, {-0.595f, 2.78f, 10});
    } else {
      if (Object* ev = target(13)) {
        ev->transform().set_local_scale({0.25f, 0.25f, 1});
        if (auto* b = ev->get_component<ButtonS>()) b->ButtonMethod = "MoonEventCal";
      }
      if (self) move(self->TargetGM, target(6), 7.929f, {-0.57f, 2.78f, 10});
      if (TouchControl::Instance) TouchControl::Instance->DisableTouchRotate = false;
    }
    if (earth) move(earth, button_parent(), 1, {-0.03f, 0.014f, 2.73f});
    show_k(4, true);
    show_k(5, false);
  }
  MoonViewSwitchFactor %= 2;
  AllbuttonCont::ResetNavg();
}

void ButtonS::MoonEventCal(std::string_view) {
  Object* holder = AppSettings::MoonEventCalobj.get();
  Object* panel = holder ? holder->child(0) : nullptr;
  // Touch is turned off after the window is known to be queued; otherwise a failed call would lock
  // the controls with no window up.
  if (!panel || !WindowOverlayController::AddWindow(*panel, 0)) return;
  Commons::DisableAllTouchControl = true;
}

// CompassFactor is 0 in compass mode and 1 on the map. A press at 0 steps to 1 and leaves the
// mode; a press at 1 steps to 2, enters it and wraps to 0. As in Navigation, the full Moon view is
// closed first, while the counter still has the value it was entered with.
void ButtonS::Compass(std::string_view) {
  if (disturbed()) return;
  LayersDisplay = 1;
  if (SecViewIsFull) {
    AllbuttonCont::ResetFulScMoon(0);
    if (AllbuttonCont::Instance && AllbuttonCont::Instance->Compass_B)
      Instance = AllbuttonCont::Instance->Compass_B;
  }
  ButtonS* self = Instance;
  ++CompassFactor;
  if (CompassFactor == 1) {
    if (self) show(self->TargetGM, false);
    play_selected(false);
    show_k(6, true);
    show_k(7, false);
    // While navigation is open, it decides about these targets itself and shows its own set when
    // it closes.
    if (NavigFact == 0) {
      show_k(10, false);
      show_k(8, true);
      show_k(9, true);
      if (AppData::Map == 1 && EarthSript::Instance) EarthSript::Instance->LoadMapSetting(1);
    }
    show_k(11, false);
    if (CamerResize::Instance) CamerResize::Instance->resetAfterWeathewr();
    show_k(5, true);
    show_k(4, false);
  }
  if (CompassFactor == 2) {
    // Closing navigation first also lets the EyeTrackFunc call below run. Instance is set
    // afterwards because the targets that follow are the compass button's.
    AllbuttonCont::ResetNavg();
    AllbuttonCont::EyeTrackButton(0);
    AllbuttonCont::EyeTrackButtonF(0);
    if (AllbuttonCont::Instance && AllbuttonCont::Instance->Compass_B)
      Instance = AllbuttonCont::Instance->Compass_B;
    self = Instance;
    show_k(6, false);
    show_k(7, true);
    show_k(5, false);
    show_k(4, true);
    play_selected(true);
    if (self) show(self->TargetGM, true);
    show_k(8, false);
    show_k(9, false);
    show_k(10, true);
    if (!SecViewIsFull) show_k(11, true);
    if (CamerResize::ResizeValue < 1.5f) TouchControl::ZoomCelestalCompass();
  }
  CompassFactor %= 2;
}

void ButtonS::WriteNote(std::string_view) {
  if (disturbed()) return;
  // UpdateChangingButtons keeps this flag: it is true while the time shift is above zero.
  if (!AllbuttonCont::AllowNoteAdding) return;
  play_selected(true);
  // A question not answered yet comes before the dialog, so the Add button can schedule.
  if (platform::PermissionStore::current().state(TwoInputDialogue::kPermission) ==
      platform::PermissionState::Unknown)
    NativeQorPlugins::AskAccessPermission(TwoInputDialogue::kPermissionTitle,
                                          TwoInputDialogue::kPermissionReason,
                                          TwoInputDialogue::kPermission);
  open_two_input(true);
}

void ButtonS::Setting(std::string_view) {
  if (disturbed()) return;
  Object* panel = Instance && Instance->TargetGM ? Instance->TargetGM->child(0) : nullptr;
  if (!panel || !WindowOverlayController::AddWindow(*panel, 0)) return;
  play_selected(true);
  // Comes last because it makes the reset button the running one, and the selection mark above
  // belongs to the settings button.
  AllbuttonCont::ResetButton();
}

void ButtonS::LocatMe(std::string_view) {
  // A place the user configured is theirs already: there is nothing to ask.
  if (platform::LocationService::current().reads_the_device())
    AppSettings::HandleLocationAcessRejection(AppShellLink::kLocateMeTitle,
                                              AppShellLink::kLocateMeReason);
  if (!platform::LocationService::current().enabled_by_user()) {
    ShellLink::current().ShowLocationPlea();
    return;
  }
  if (!AppSettings::instance) {
    engine::Log::warning("locate me: this scene has no app shell to run the read");
    return;
  }
  // A second press replaces a read still in progress, so two do not run side by side. The routine
  // belongs to the app shell, not to the button.
  AppSettings::instance->stop_routine(StartFreeLocationService_C);
  StartFreeLocationService_C =
      AppSettings::instance->start_routine(GPS::StartFreeLocationService());
}

void ButtonS::ShareFunc(std::string_view) {
  ScreenShot::ShowScreenshotDialog(ScreenshotCard::Default);
}

// The value before the press decides: 0 turns the borders off and leaves 1, and 1 turns them on
// and wraps to 0.
void ButtonS::ShowBoarders(std::string_view) {
  const int32_t old = MoonBoardersFactor++;
  if (old == 0) engine::Shader::set_global_float("_enableBoarders", 0);
  if (MoonBoardersFactor == 2) engine::Shader::set_global_float("_enableBoarders", 1);
  MoonBoardersFactor %= 2;
}

// From 0 it shows target 1 in place of target 0. From 1 it does the reverse, after moving target 3
// to where target 2 stands.
void ButtonS::EyeTrack(std::string_view) {
  const int32_t old = EyeTrackFactor++;
  if (old == 0) {
    show_k(1, true);
    show_k(0, false);
  }
  if (EyeTrackFactor == 2) {
    if (Object* from = target(2); from && target(3))
      target(3)->transform().set_position(from->transform().position());
    show_k(0, true);
    show_k(1, false);
  }
  EyeTrackFactor %= 2;
}

void ButtonS::EyeTrackFunc(std::string_view) {
  if (NavigFact == 1) return;
  const int32_t old = EyeTrackFactor2++;
  if (old == 0) show_k(0, false);
  if (EyeTrackFactor2 == 2) show_k(0, true);
  EyeTrackFactor2 %= 2;
}

void ButtonS::TutEx(std::string_view) {
  ++tutorialScript::TutLayr;
  if (tutorialScript::Instance) tutorialScript::Instance->TutRolling();
}

void ButtonS::TutClose(std::string_view) {
  tutorialScript::TutLayr = 11;
  if (tutorialScript::Instance) tutorialScript::Instance->TutRolling();
}

void ButtonS::ReLoadWeather(std::string_view) {
  if (disturbed()) return;
  // An absolute angle, so repeated presses do not add up.
  if (Instance) Instance->transform().set_local_rotation(engine::Quat::euler(0, 0, 101));
  Object* weather = Object::find("Weather Data");
  if (!weather) return;
  // Switching the object off and on again is the whole reload.
  weather->set_active(false);
  weather->set_active(true);
}

void ButtonS::MoonEventsSec(std::string_view) {
  if (disturbed()) return;
  play_selected(true);
  WindowDialog::Open(WindowDialogType::RiseSetTimes);
}

void ButtonS::MoonEventspan(std::string_view) {
  if (disturbed()) return;
  Object* panel = Instance ? Instance->TargetGM : nullptr;
  // The panel closes itself through the window queue, so it opens through it too.
  if (!panel || !WindowOverlayController::AddWindow(*panel, 0)) return;
  Commons::DisableAllTouchControl = true;
}

// The counter's value before the call is the type chosen, 0 or 1, so TempretureSwitchButton(1)
// selects type 1. The chosen label turns white, the other grey, and the choice is saved at once.
void ButtonS::TemprType(std::string_view) {
  auto colour = [](size_t k, engine::Color c) {
    if (Object* o = target(k))
      if (auto* t = o->get_component<engine::TextMesh>()) t->color = c;
  };
  const engine::Color white{1, 1, 1, 1}, grey{0.5f, 0.5f, 0.5f, 1};
  const int32_t old = ChangeTemp++;
  if (old == 0) {
    AppData::TempretureType = 0;
    colour(0, white);
    colour(1, grey);
  }
  if (ChangeTemp == 2) {
    AppData::TempretureType = 1;
    colour(0, grey);
    colour(1, white);
  }
  ChangeTemp %= 2;
  AppData::SaveData();
}

// Hides the interface when the counter steps to 1 and shows it at 2. Further calls are ignored for
// 0.3 seconds, until MenuRest clears delay; without a running button no routine can do that, so
// the lock is dropped at once.
void ButtonS::expandbtn(std::string_view) {
  if (disturbed() || delay) return;
  CelestialVisualizer::DetachTracker();
  ++expandbtn_factor;
  delay = true;
  if (Instance)
    Instance->start_routine(Instance->MenuRest());
  else
    delay = false;
  auto* hud = Object::find("hide hud");
  auto* sr = hud ? hud->get_component<engine::SpriteRenderer>() : nullptr;
  if (expandbtn_factor == 1) {
    if (UIEngine::instance) UIEngine::instance->ui_disappear();
    if (sr) sr->flip_y = false;
  }
  if (expandbtn_factor == 2) {
    if (UIEngine::instance) UIEngine::instance->ui_appear();
    if (sr) sr->flip_y = true;
  }
  expandbtn_factor %= 2;
}

engine::Routine ButtonS::MenuRest() {
  co_await engine::seconds(0.3);
  delay = false;
}

void ButtonS::ActiveLiveWallpaper(std::string_view) {
  NativeQorPlugins::StartWallpaperService();
}

// Clears the layer's bit in the main camera's mask, for example 32 for layer 5. An unknown name
// gives a negative index, which must not reach the shift.
void ButtonS::HideLayer(std::string_view layer) {
  const int l = engine::Layers::layer(layer);
  if (engine::Camera* cam = engine::Camera::main(); cam && l >= 0) cam->culling_mask &= ~(1u << l);
}

void ButtonS::ShowLayer(std::string_view layer) {
  const int l = engine::Layers::layer(layer);
  if (engine::Camera* cam = engine::Camera::main(); cam && l >= 0) cam->culling_mask ^= (1u << l);
}

void ButtonS::ButtonFeedBackAnim(std::string_view p) {
  // An empty argument or "0" counts as a release, so a button resting at 0.1 then gets 0.15,
  // however many calls came before.
  if (!Instance) return;
  // From the button's rest scale each time, so repeated presses do not grow it without bound.
  const bool pressed = !p.empty() && p != "0";
  set_scale(pressed ? 0.15f : Instance->rest_scale_ * 1.5f);
}

void ButtonS::PlanetSwitch(int32_t bit, int body) {
  // Without the map nothing is changed, so the flag bits stay in step with the bodies added to it.
  if (!EarthSript::Instance) return;
  const bool on = !(cbodiesFlgs & bit);
  if (on) {
    cbodiesFlgs |= bit;
    EarthSript::Instance->AddCelestialObject(body);
  } else {
    cbodiesFlgs &= ~bit;
    EarthSript::Instance->RemoveCelestialObject(body);
  }
  // The planet's button shows its ring while the planet is on the map.
  play_selected(on);
}

void ButtonS::CB2(std::string_view) {
  PlanetSwitch(kVenus, +CbodyName::Venus);
}
void ButtonS::CB3(std::string_view) {
  PlanetSwitch(kMars, +CbodyName::Mars);
}
void ButtonS::CB4(std::string_view) {
  PlanetSwitch(kJupiter, +CbodyName::Jupiter);
}
void ButtonS::CB5(std::string_view) {
  PlanetSwitch(kMercury, +CbodyName::Mercury);
}
void ButtonS::CB6(std::string_view) {
  PlanetSwitch(kSaturn, +CbodyName::Saturn);
}

// Counter 1 is the plain view and 0 the weather view. Entering wraps the counter to 0 at once, so
// AllbuttonCont::update swaps the button groups while WeatherWait may still be waiting for
// permission. A wait already running is stopped before a new one starts.
void ButtonS::ShowWeahter(std::string_view) {
  const int32_t old = ShowWeatherFactor++;
  if (old == 0 && CamerResize::Instance) CamerResize::Instance->resetAfterWeathewr();
  if (ShowWeatherFactor == 2 && Instance) {
    Instance->stop_routine(WaitForPermissionResponse_C);
    WaitForPermissionResponse_C = Instance->start_routine(Instance->WeatherWait());
  }
  ShowWeatherFactor %= 2;
}

engine::Routine ButtonS::WeatherWait() {
  // The wait needs a question: without one the switch would wait for ever. A place the user
  // configured is theirs already and needs none.
  const bool reads_device = platform::LocationService::current().reads_the_device();
  if (reads_device && !AppSettings::LocationGranted)
    AppSettings::HandleLocationAcessRejection(AppShellLink::kLocateMeTitle,
                                              AppShellLink::kLocateMeReason);
  while (reads_device && !AppSettings::LocationGranted)
    co_await engine::next_frame();
  // Leaving compass mode also calls resetAfterWeathewr, so this must come before
  // showWeatherBars(true), or the bars' view would be reset again.
  AllbuttonCont::ResetCompass();
  AllbuttonCont::ResetNavg();
  // The resets above change the running button, and WeatherDwitchButton puts its caller's back
  // once the routine is started, so the weather button is chosen again here.
  if (AllbuttonCont::Instance && AllbuttonCont::Instance->WeatherSwitc)
    Instance = AllbuttonCont::Instance->WeatherSwitc;
  // Weather data collected earlier is enough to open the view with the device location off.
  if (platform::LocationService::current().enabled_by_user() ||
      AppData::Last_Time_Weth_Data_Colcted != 0) {
    TouchControl::RsetEveryThing();
    TimeDate::EngineOffsetHours = 0;
    if (Instance) {
      Instance->Selectedbg = Instance->object().child(0);
      play(Instance->Selectedbg, true);
    }
    if (CamerResize::Instance) CamerResize::Instance->showWeatherBars(true);
  } else {
    ShellLink::current().ShowLocationPlea();
    // Back to the plain view's value, so AllbuttonCont::update restores the ordinary buttons.
    ShowWeatherFactor = 1;
  }
}

}  // namespace qv
