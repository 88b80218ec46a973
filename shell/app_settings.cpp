/*
 * Runs the app shell: start() launches routines that finish the loading screen and then queue
 * windows, update() handles the back key and animates toasts, and on_message() turns platform
 * messages into method calls. Windows are copied from scene templates, get their button actions
 * here and are shown through ShellLink. Saved state lives in AppData and is written back when a
 * listener or button changes it. Static methods work through `instance`, so those that need a
 * routine or the toast list have a separate path for when it is null.
 */
#include "shell/app_settings.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/utf8.h"
#include "engine/core/world.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "platform/permissions/permission_store.h"
#include "shell/app_data.h"
#include "shell/app_event_listener.h"
#include "shell/app_events.h"
#include "shell/button_switches.h"
#include "shell/commons.h"
#include "shell/loading_state.h"
#include "shell/native_qor_plugins.h"
#include "shell/shell_link.h"

namespace qv {
namespace {

constexpr const char* kFineLocation = "android.permission.ACCESS_FINE_LOCATION";
constexpr const char* kCoarseLocation = "android.permission.ACCESS_COARSE_LOCATION";
constexpr const char* kSisterApp = "com.tessaro.lumetra";
constexpr float kToastShown = 0.93f;
constexpr float kToastSmoothing = 0.1f;
// Divides the text's length into its holding time: 21 characters stay for 3 seconds.
constexpr double kToastCharactersPerSecond = 7;
constexpr float kUpdateNoticeDelay = 4;
constexpr int kVenusFlag = 2;  // Venus's bit in the markers' body flags
// The sphere-mapping probe's moments: the Moon nearly full, and nearly new.
constexpr double kFullMoonJd = 2459981.48050928;
constexpr double kNewMoonJd = 2459966.39908568;

// The button named `name` in `window`, or none.
engine::Button* button_in(engine::Object* window, const std::string& name) {
  engine::Object* o = Commons::FindInChildren(window, name);
  return o ? o->get_component<engine::Button>() : nullptr;
}

// A window without a button of that name is accepted silently, so a template may leave a button
// out.
void on_click(engine::Object* window, const std::string& name, std::function<void()> action) {
  if (engine::Button* b = button_in(window, name)) b->on_click.add(std::move(action));
}

void close_window() {
  ShellLink::current().EjectShownWindow();
}

// Asks the permission store at the moment of the call, independently of the LocationGranted flag.
bool location_granted(bool both) {
  const platform::PermissionStore& store = platform::PermissionStore::current();
  const bool fine = store.granted(kFineLocation), coarse = store.granted(kCoarseLocation);
  return both ? fine && coarse : fine || coarse;
}

// The handle is emptied even when no World exists, so a second call does nothing and no stale
// handle is left behind.
void stop_if_running(engine::RoutineHandle& handle) {
  if (handle && engine::World::exists()) engine::World::current().routines().stop(handle);
  handle = {};
}

// The level the text names: a decimal 0..3; anything else is the default level, 0.
int32_t accuracy_level(const std::string& text) {
  int32_t level = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
  // The whole text must be the number: "2" gives 2, while "", "+1", "2.0" and "7" all fall back to
  // 0 with a warning. The range check also protects ShowSignal, which uses the level as an array
  // index.
  if (error != std::errc{} || end != text.data() + text.size() || level < 0 || level > 3) {
    engine::Log::warning("compass accuracy \"" + text +
                         "\" is not a level from 0 to 3; shown as 0");
    return 0;
  }
  return level;
}

}  // namespace

void AppSettings::awake() {
  // The first component to awake keeps the pointer; on_destroy clears it only for its owner, so
  // destroying another one leaves it valid.
  if (!instance) instance = this;
}

void AppSettings::on_destroy() {
  if (instance == this) instance = nullptr;
  AppEvents::register_OnCbodies_Updated -=
      AppEventListener::bind<&AppSettings::BodyFlagsUpdated>(this);
}

void AppSettings::start() {
  // Started before the wallpaper return, so it runs in both scenes. Its body continues at the end
  // of the frame, after the saved flags below are restored, and can therefore read Venus's bit.
  start_routine(CompleteSceneLoading());
  // Zero leaves the link's own flags as they are, so an empty saved set is not applied.
  if (AppData::CbodyFlags != 0) ShellLink::current().SetBodyFlags(AppData::CbodyFlags);
  if (ItIsAwallpaper) return;
  AppEvents::register_OnCbodies_Updated +=
      AppEventListener::bind<&AppSettings::BodyFlagsUpdated>(this);
  start_routine(WaitUntilLodaingIsDone());
  start_routine(UpdateLonLat());
  // Drops messages pushed before this point; no toast can be on screen yet, as update() has not
  // run.
  Toasts.clear();
  start_routine(SphereMappingProbe());
  // The stored version is a float: compared as one, 2.1 written by this build is not "below 2.1".
  if (AppData::Version < kVersion && AppData::FirstTimePlayingQ == 1) {
    // Its button (the notice's second child) closes it.
    if (engine::Object* notice = QueueWindow(Tutoriles, 5, kUpdateNoticeDelay))
      if (engine::Object* b = notice->child(1))
        if (auto* button = b->get_component<engine::Button>()) button->on_click.add(close_window);
  }
  // Must follow the comparison above; set earlier, it would hide the update notice for good.
  AppData::Version = kVersion;
}

engine::Routine AppSettings::CompleteSceneLoading() {
  co_await engine::end_of_frame();
  LoadingState::Factorpool += 1;
  // Venus restored with the saved flags: its switch goes on too, so Venus shows.
  if (ShellLink::current().BodyFlags() & kVenusFlag) ShellLink::current().ToggleVenus();
}

// Counterpart of the restore in start(): the flags are saved at each change, so the next start
// shows the same bodies.
void AppSettings::BodyFlagsUpdated() {
  AppData::CbodyFlags = ShellLink::current().BodyFlags();
  AppData::SaveData();
}

engine::Routine AppSettings::WaitUntilLodaingIsDone() {
  co_await engine::until([] { return LoadingState::LoadingDone; });
  ShellLink::current().ResetFulScMoon(255);
  instance = this;
  if (AppData::WelcomPage == 0) CreateWelcomeWindowOverlay();
  engine::Log::info("Loading Scene has Gone");
  // IsRated moves 0, 1, 2: the rate button sets 1, and the next start shows the sister-app window
  // and stores 2, after which neither window returns. While it is 0, AppRun 10 asks for a rating,
  // 12 does not, and 50 is past the limit.
  if (AppData::IsRated == 1) {
    CreateLumetraPromoOverlay();
    AppData::IsRated = 2;
    AppData::SaveData();
  } else if (AppData::IsRated == 0 && AppData::AppRun % 5 == 0 && AppData::AppRun < 50 &&
             !LayoutMenuIsShowing) {
    CreateRateMeWindowOverlay();
  }
}

engine::Object* AppSettings::QueueWindow(const engine::ObjectRef& holder, int child, float delay) {
  engine::Object* h = holder.get();
  // The index counts from zero: child 5 needs a holder with at least six children. Otherwise
  // nothing is queued and callers must cope with null.
  if (!h || h->child_count() <= child) return nullptr;
  return ShellLink::current().AddWindow(*h->child(child), delay);
}

void AppSettings::CreateWelcomeWindowOverlay() {
  engine::Object* w = QueueWindow(WelcomePage, 0, 0);
  if (!w) return;
  on_click(w, "exit", [] {
    AppData::WelcomPage = 1;
    // Queues the tutorial while the welcome window is still in front; the call after it then
    // closes the welcome window.
    tutshow(false);
    close_window();
  });
  on_click(w, "Privacy policy button", [] { engine::Application::open_url(PrivacyPolicyUrl); });
}

void AppSettings::CreateRateMeWindowOverlay() {
  engine::Object* w = QueueWindow(RatePromo, 0, 0);
  if (!w) return;
  on_click(w, "Exit", close_window);
  on_click(w, "Rate Button", [] {
    // Saved before RateApp leaves the app, because the system may end a process in the background
    // and the answer would be lost.
    AppData::IsRated = 1;
    AppData::SaveData();
    NativeQorPlugins::RateApp();
    close_window();
  });
}

void AppSettings::CreateLumetraPromoOverlay() {
  engine::Object* w = QueueWindow(LumetraPromo, 0, 0);
  if (!w) return;
  // Leaves the window open; only its exit button closes it.
  on_click(w, "Goto Lumetra", [] { NativeQorPlugins::CheckThisApp(kSisterApp); });
  on_click(w, "Exit", close_window);
}

void AppSettings::tutshow(bool enforce) {
  // FirstTimePlayingQ is 0 until the tour is done, so a plain call opens it only then; `enforce`
  // opens it at other times too.
  if (!instance || (AppData::FirstTimePlayingQ != 0 && !enforce)) return;
  if (engine::Object* w = instance->QueueWindow(instance->Tutoriles, 0, 0)) {
    TutorialIntro = w;
    on_click(w, "exit", [] { ShellLink::current().StartTutorial(); });
  }
}

void AppSettings::MoveAppToBackGround() {
  NativeQorPlugins::MoveTaskToBack();
}

void AppSettings::update() {
  if (ItIsAwallpaper) return;
  // The back key closes the window in front first (the tour's as a skip of the tour); only with
  // none shown does it leave.
  if (engine::Input::key_down(engine::Key::Escape) && !ShellLink::current().SkipTutorial() &&
      !ShellLink::current().EjectShownWindow())
    MoveAppToBackGround();
  // A toast's text stays in the list until its fade-out is over, so this test does not cut an
  // animation short.
  if (Toasts.empty()) return;
  if (!coro_toast) ShowNextToast();
  double v = animToast;
  // SmoothDamp reads and changes the velocity, so it is copied to a double, then stored back for
  // the next frame. Losing it would restart the easing every frame.
  double velocity = animToastVelocity;
  animToast = static_cast<float>(Commons::SmoothDamp(v, ToastAnimTarg, velocity, kToastSmoothing,
                                                     std::numeric_limits<float>::infinity(),
                                                     engine::Time::delta_time()));
  animToastVelocity = static_cast<float>(velocity);
  if (engine::Object* t = Toast_instance.get())
    if (auto* group = t->get_component<engine::CanvasGroup>()) group->alpha = animToast;
}

void AppSettings::ShowNextToast() {
  animToast = 0;
  animToastVelocity = 0;
  ToastAnimTarg = 0;
  // The newest text is on top. If b is shown from [a, b] and c is pushed, the list is [a, b, c];
  // erasing index 1 leaves [a, c], and c comes next. The index stays valid because new texts are
  // only appended.
  const size_t index = Toasts.size() - 1;
  engine::Object* tmpl = Toast.get();
  engine::Object* layer = ShellLink::current().WindowLayer();
  // Without a template or window layer nothing is drawn, but the routine below still runs its
  // course and removes the text, so the list cannot stall.
  if (tmpl && layer && tmpl->child_count() > 0) {
    engine::Object* t = engine::Object::instantiate(*tmpl->child(0), layer);
    t->set_active(true);
    if (auto* text = t->get_component_in_children<engine::Text>()) text->text = Toasts[index];
    if (auto* group = t->get_component<engine::CanvasGroup>()) group->alpha = 0;
    Toast_instance = engine::ObjectRef(t);
  }
  coro_toast = start_routine(ToastRoutine(index));
}

// Only sets targets and waits; update() moves the opacity. The fade-out wait therefore depends on
// update() still running.
engine::Routine AppSettings::ToastRoutine(size_t index) {
  ToastAnimTarg = kToastShown;
  co_await engine::until([this] { return std::abs(animToastVelocity) < 0.1f; });
  // Counts decoded characters, not bytes: Arabic letters take two bytes in UTF-8 and would
  // otherwise be held twice as long.
  co_await engine::seconds(static_cast<double>(engine::utf8::decode(Toasts[index]).size()) /
                           kToastCharactersPerSecond);
  ToastAnimTarg = 0;
  co_await engine::until([this] { return animToast < 0.01f; });
  if (engine::Object* t = Toast_instance.get()) engine::Object::destroy(t);
  Toast_instance = {};
  // Its own text: toasts pushed while it showed lie above it and wait their turn.
  Toasts.erase(Toasts.begin() + static_cast<std::ptrdiff_t>(index));
  // Emptied last, once the text is gone: a set handle keeps update() from starting another toast,
  // and the next frame may now show the one on top.
  coro_toast = {};
}

void AppSettings::on_pause(bool paused) {
  if (ItIsAwallpaper) return;
  if (paused) {
    // Going to the background is handled like a denial when both permissions are held: the
    // location routines stop and the weather switch returns to the plain view.
    if (location_granted(true)) OnDeniedAccess("");
    engine::Log::info("App going to background");
  } else {
    // Either permission is enough here. Only the flag comes back; the stopped routines and the
    // weather view are not started again.
    if (location_granted(false)) OnGrantedAccess("");
    engine::Log::info("App resumed from background");
  }
}

void AppSettings::SwitchUIForLanguage() {
  UIElemntsLanguageFlipped = !UIElemntsLanguageFlipped;
  // Set before the two calls below, so digits and layout are refreshed with the new language in
  // place.
  Commons::main_language = UIElemntsLanguageFlipped ? AppLanguage::Arb : AppLanguage::Eng;
  Commons::UpdateLanguageNumbers();
  ShellLink::current().RelayoutShownWindow();
}

engine::Routine AppSettings::SphereMappingProbe() {
  co_await engine::end_of_frame();
  // Nearly full, then nearly new: a device that maps the texture the other way round shows the
  // full Moon dark and the new one lit.
  const std::optional<bool> full_dark = ShellLink::current().SphereMappingTestIsDark(kFullMoonJd);
  const std::optional<bool> new_dark = ShellLink::current().SphereMappingTestIsDark(kNewMoonJd);
  // A flip needs both readings: full Moon dark and new Moon lit. Two dark readings, or a missing
  // one, leave the texture as it is, since each default decides against flipping.
  SPHERE_MAPPING_SHOULD_FLIP = full_dark.value_or(false) && !new_dark.value_or(true);
  engine::Log::info(std::string("Sphere should flip: ") +
                    (SPHERE_MAPPING_SHOULD_FLIP ? "True" : "False"));
}

engine::Routine AppSettings::UpdateLonLat() {
  co_await engine::end_of_frame();
  ShellLink::current().UpdateLonLatFromSavedData();
}

void AppSettings::SideButtonsVisibility(bool show) {
  // References to buttons that no longer exist give null and are skipped.
  for (const engine::ObjectRef& b : SideButtons)
    if (engine::Object* o = b.get()) o->set_active(show);
}

void AppSettings::HandleLocationAcessRejection(const std::string& title,
                                               const std::string& reason) {
  // The handle marks both a running request and the pause after it. Calls at 0, 1 and 4 seconds
  // ask, do nothing, and ask again if access is still not reported.
  if (LocateinUpdateCorotien) return;
  if (!instance) {
    // No shell in this scene to keep the requests apart: ask once, without the spacing.
    if (!LocationGranted) NativeQorPlugins::AskAccessPermission(title, reason, kFineLocation);
    return;
  }
  LocateinUpdateCorotien = instance->start_routine(instance->WaitForLocateinUpdate(title, reason));
}

// The texts are taken by value because a coroutine does not extend the life of its reference
// arguments, and the caller's strings may be gone when the body runs.
engine::Routine AppSettings::WaitForLocateinUpdate(std::string title, std::string reason) {
  if (!LocationGranted) NativeQorPlugins::AskAccessPermission(title, reason, kFineLocation);
  co_await engine::seconds(3);
  LocateinUpdateCorotien = {};
}

void AppSettings::OnGrantedAccess(const std::string&) {
  LocationGranted = true;
}

void AppSettings::OnDeniedAccess(const std::string&) {
  // Also lets HandleLocationAcessRejection ask again, since it sends no request while the flag is
  // set.
  LocationGranted = false;
  ButtonSwitches::ShowWeatherFactor = 1;
  stop_if_running(ButtonSwitches::WaitForPermissionResponse_C);
  stop_if_running(ButtonSwitches::StartFreeLocationService_C);
}

// Sends its request directly, without the three-second spacing or the LocationGranted check. The
// name must match exactly; other text only logs a warning.
void AppSettings::AskPermission(const std::string& permissoin_type) {
  static constexpr const char* kTitle = "Location Permission Required";
  static constexpr const char* kReason =
      "The Permission to access this device location is needed to pin point your location on the "
      "map";
  if (permissoin_type == kFineLocation) {
    NativeQorPlugins::AskAccessPermission(kTitle, kReason, kFineLocation);
  } else if (permissoin_type == kCoarseLocation) {
    if (!platform::PermissionStore::current().granted(kFineLocation))
      NativeQorPlugins::AskAccessPermission(kTitle, kReason, kCoarseLocation);
  } else {
    engine::Log::warning("AskPermission: \"" + permissoin_type + "\" is not a location permission");
  }
}

void AppSettings::StartTurnOnLocatMeAgain() {
  if (!instance) {
    // With no instance there is nothing to own the waiting routine, so the action runs at once
    // instead of a second later.
    ShellLink::current().LocateMeFunction();
    return;
  }
  instance->start_routine(instance->Wait_ToTurnOnLocatMeAgain());
}

engine::Routine AppSettings::Wait_ToTurnOnLocatMeAgain() {
  co_await engine::seconds(1);
  ShellLink::current().LocateMeFunction();
}

void AppSettings::ShowToast(const std::string& msg) {
  engine::Log::toast(msg);
  // The log line is written in any case. In the wallpaper scene update() returns early, so a
  // queued text would never be shown or removed.
  if (instance && !ItIsAwallpaper) instance->Toasts.push_back(msg);
}

void AppSettings::onAccuracyChanged(const std::string& Accuracy) {
  CompassAccuracy = accuracy_level(Accuracy);
  // CompassAccuracy changes at once and only the picture waits. The level is passed by value, so
  // each delayed change shows the level it was started with.
  start_routine(ShowSignalLater(CompassAccuracy));
}

engine::Routine AppSettings::ShowSignalLater(int32_t level) {
  co_await engine::seconds(0.1);
  ShowSignal(level);
}

void AppSettings::DefaultSignal(const std::string&) {
  // Resets only the indicator; CompassAccuracy keeps the last reported level.
  ShowSignal(0);
}

// The level must be 0 to 3, as it indexes the pictures unchecked; callers pass accuracy_level's
// result or 0. If a picture is missing, c_signal still changes but the old sprite stays.
void AppSettings::ShowSignal(int32_t level) {
  c_signal = static_cast<CompassSignal>(level);
  if (Signal && CompassSignals[static_cast<size_t>(level)])
    Signal->set_sprite(CompassSignals[static_cast<size_t>(level)]);
}

// The names are matched as exact text, so renaming a method must leave its string alone. False
// tells the sender that the message was not handled here.
bool AppSettings::on_message(std::string_view method, const std::string& text) {
  if (method == "OnGrantedAccess") {
    OnGrantedAccess(text);
  } else if (method == "OnDeniedAccess") {
    OnDeniedAccess(text);
  } else if (method == "onAccuracyChanged") {
    onAccuracyChanged(text);
  } else if (method == "DefaultSignal") {
    DefaultSignal(text);
  } else if (method == "AskPermission") {
    AskPermission(text);
  } else {
    return false;
  }
  return true;
}

// Repeats the header's start values, so a changed default must be changed in both places. Routine
// handles are dropped, not stopped, and members of an existing component, such as Toasts, stay
// untouched.
void AppSettings::Reset() {
  instance = nullptr;
  ItIsAwallpaper = false;
  Sun_Moon_SmoothedSpeed = 0.05f;
  LayoutMenuIsShowing = false;
  UIElemntsLanguageFlipped = false;
  SideButtons.clear();
  MoonEventCalobj = {};
  LocationGranted = false;
  LocateinUpdateCorotien = {};
  CompassAccuracy = 0;
  SPHERE_MAPPING_SHOULD_FLIP = false;
  PrivacyPolicyUrl = "https://qorvane.app/privacy";
  TutorialIntro = {};
}

}  // namespace qv
