// The app's start as the program runs it: the loading scene loads the main scene, the loading
// screen goes, and the shell opens its windows; then the shell's duties of every frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/scenes/loading_scene.h"
#include "content/scenes/main_scene.h"
#include "content/scenes/wallpaper_scene.h"
#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "map/cbodies_flags.h"
#include "map/celestial_bodies.h"
#include "platform/native_side/fake_native_side.h"
#include "platform/permissions/permission_store.h"
#include "shell/app_data.h"
#include "shell/app_event_listener.h"
#include "shell/app_events.h"
#include "shell/app_settings.h"
#include "shell/commons.h"
#include "shell/lifecycle/scenes_loader.h"
#include "shell/lifecycle/wallpaper_manager.h"
#include "support/scene_test.h"
#include "ui/text/arabic_text.h"
#include "ui/ui_state.h"
#include "ui/window_dialog.h"
#include "ui/window_overlay_controller.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;
using engine::Object;

// The first frame at which the loading screen can have gone is well below this; the safety stop
// (10 s) is at 600.
constexpr int kLoadingFrames = 700;

class StartUpTest : public SceneTest {
 protected:
  StartUpTest() {
    folder_ = fs::temp_directory_path() /
              ("qv_start_up_" + std::to_string(::getpid()) + "_" + std::to_string(++count_));
    fs::create_directories(folder_);
    engine::Application::set_persistent_data_path(folder_.string());
    reset();
    AppData::Restart();
    permissions_ = std::make_unique<platform::PermissionStore>((folder_ / "perm.sdat").string());
    permissions_before_ = platform::PermissionStore::install(permissions_.get());
    native_.remove_class(platform::NativeSide::kWallpaperClass);
    native_before_ = platform::NativeSide::install(&native_);
    engine::Application::set_screen(540, 1080);
    content::register_loading_scene();
    content::register_main_scene();
    content::register_wallpaper_scene();
  }
  ~StartUpTest() override {
    world.reset();
    reset();
    platform::NativeSide::install(native_before_);
    platform::PermissionStore::install(permissions_before_);
    engine::Log::set_sink({});
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  static void reset() {
    UiState::Reset();
    ScenesLoader::Reset();
    WallpaperManager::Reset();
    engine::Input::reset();
  }

  // Starts the app as the program does and runs until the loading screen has gone.
  void start() {
    engine::SceneManager::load_scene(content::kLoadingScene);
    for (int i = 0; i < kLoadingFrames && !ScenesLoader::LoadingDone; ++i)
      frame();
    ASSERT_TRUE(ScenesLoader::LoadingDone);
  }
  // The queued windows, front first, by their names without the show delay.
  static std::vector<std::string> queued() {
    std::vector<std::string> names;
    for (Object* w : WindowOverlayController::WindowsOverlaysQueue)
      names.push_back(w->name().substr(0, w->name().find(':')));
    return names;
  }
  void run_until_closed() {
    for (int i = 0; i < 120 && WindowOverlayController::IsActive; ++i)
      frame();
    frame();
  }
  void press_back_key() {
    engine::Input::press_key(engine::Key::Escape);
    frame();
    engine::Input::release_key(engine::Key::Escape);
    frame();
  }
  void click(const std::string& name) {
    Object* front = WindowOverlayController::WindowsOverlaysQueue.front();
    Object* b = Commons::FindInChildren(front, name);
    ASSERT_NE(b, nullptr) << name;
    b->get_component<engine::Button>()->on_click.invoke();
    frame();
  }
  int native_calls(std::string_view method) const {
    int n = 0;
    for (const auto& c : native_.calls)
      n += c.method == method;
    return n;
  }

  platform::FakeNativeSide native_;

 private:
  fs::path folder_;
  std::unique_ptr<platform::PermissionStore> permissions_;
  platform::PermissionStore* permissions_before_ = nullptr;
  platform::NativeSide* native_before_ = nullptr;
  static inline int count_ = 0;
};

// Which windows a start opens, in the queue's order, by the start count, the rating state and
// whether the welcome window was acknowledged.
TEST_F(StartUpTest, TheStartWindowsFollowTheStartCountAndTheRating) {
  struct Case {
    int app_run, is_rated, welcome;
    std::vector<std::string> windows;
    int is_rated_after;
  };
  const std::vector<Case> cases = {
      {1, 0, 0, {"Welcome"}, 0},             // the first start: no rate-me
      {5, 0, 0, {"Welcome", "Rate Me"}, 0},  // welcome first, then rate-me
      {5, 0, 1, {"Rate Me"}, 0},             // every fifth start
      {45, 0, 1, {"Rate Me"}, 0},            // the last one below 50
      {50, 0, 1, {}, 0},                     // 50: no more
      {7, 0, 1, {}, 0},                      // not a fifth start
      {10, 1, 1, {"Lumetra"}, 2},            // rated: the sister app, once
      {10, 2, 1, {}, 2},                     // and never again
      {3, 1, 0, {"Welcome", "Lumetra"}, 2},  // welcome first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("AppRun " + std::to_string(c.app_run) + ", IsRated " + std::to_string(c.is_rated) +
                 ", WelcomPage " + std::to_string(c.welcome));
    world.reset();
    world = std::make_unique<engine::World>(clock);
    reset();
    AppData::AppRun = c.app_run;
    AppData::IsRated = c.is_rated;
    AppData::WelcomPage = c.welcome;
    start();
    frames(2);
    EXPECT_EQ(queued(), c.windows);
    EXPECT_EQ(AppData::IsRated, c.is_rated_after);
    if (c.is_rated_after == 2 && c.is_rated == 1) {
      AppData::Restart();  // the new state was saved
      EXPECT_EQ(AppData::IsRated, 2);
    }
  }
}

// The welcome window's "exit" acknowledges it and opens the tutorial; the rate button records
// the rating and asks for the store's rating flow.
TEST_F(StartUpTest, TheStartWindowsButtonsDoWhatTheySay) {
  AppData::AppRun = 5;
  start();
  frames(30);
  ASSERT_EQ(queued(), (std::vector<std::string>{"Welcome", "Rate Me"}));
  std::vector<std::string> opened;
  engine::Application::set_url_handler([&](const std::string& url) { opened.push_back(url); });
  click("Privacy policy button");
  engine::Application::set_url_handler({});
  EXPECT_EQ(opened, std::vector<std::string>{AppSettings::PrivacyPolicyUrl});
  click("exit");
  EXPECT_EQ(AppData::WelcomPage, 1);
  run_until_closed();
  // The tutorial was queued behind the rate-me window.
  EXPECT_EQ(queued(), (std::vector<std::string>{"Rate Me", "Tutorial Page"}));
  frames(30);
  click("Rate Button");
  EXPECT_EQ(AppData::IsRated, 1);
  EXPECT_EQ(native_calls("askForRating"), 1);
  run_until_closed();
  AppData::Restart();
  EXPECT_EQ(AppData::IsRated, 1);
}

// A first start's tour: the intro's button queues the pages in their order, each after the one
// before has gone, and the last page's tap ends the tutorial for good.
TEST_F(StartUpTest, TheTourRunsItsPagesInOrderAndIsSavedAsFinished) {
  start();
  frames(30);
  click("exit");  // the welcome window
  run_until_closed();
  ASSERT_EQ(queued(), (std::vector<std::string>{"Tutorial Page"}));
  frames(30);
  click("exit");  // the intro: the tour starts
  run_until_closed();
  EXPECT_EQ(queued(),
            (std::vector<std::string>{"Tutorial Time", "Tutorial Map", "Tutorial Bodies",
                                      "Update Notice", "Tutorial Place", "Tutorial Weather"}));
  for (int page = 0; page < 6; ++page) {
    for (int i = 0; i < 400 && !WindowOverlayController::IsActive; ++i)
      frame();
    ASSERT_TRUE(WindowOverlayController::IsActive) << "page " << page;
    Object* panel = WindowOverlayController::WindowsOverlaysQueue.front()->child(1);
    panel->get_component<engine::Button>()->on_click.invoke();
    run_until_closed();
  }
  EXPECT_TRUE(WindowOverlayController::WindowsOverlaysQueue.empty());
  EXPECT_EQ(AppData::FirstTimePlayingQ, 1);
  AppData::Restart();
  EXPECT_EQ(AppData::FirstTimePlayingQ, 1);
}

// The back key on the tour skips it, on its intro or on any page: no page of it follows, the map
// takes presses and zooms again, and the tour and the welcome count as done, so the next start
// opens neither.
TEST_F(StartUpTest, TheBackKeyOnTheTourSkipsItForGood) {
  struct Case {
    const char* where;
    int pages_tapped;  // -1: the back key on the intro
  };
  const std::vector<Case> cases = {
      {"the intro", -1}, {"the first page", 0}, {"the third page", 2}, {"the ending page", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    world.reset();
    world = std::make_unique<engine::World>(clock);
    reset();
    fs::remove(fs::path(engine::Application::persistent_data_path()) / "QorS.sdat");
    AppData::Restart();
    start();
    frames(30);
    click("exit");  // the welcome window
    run_until_closed();
    frames(30);
    ASSERT_EQ(queued(), (std::vector<std::string>{"Tutorial Page"}));
    if (c.pages_tapped >= 0) {
      click("exit");  // the intro: the tour starts
      run_until_closed();
      for (int page = 0; page <= c.pages_tapped; ++page) {
        for (int i = 0; i < 400 && !WindowOverlayController::IsActive; ++i)
          frame();
        ASSERT_TRUE(WindowOverlayController::IsActive) << "page " << page;
        if (page < c.pages_tapped) {
          WindowOverlayController::WindowsOverlaysQueue.front()
              ->child(1)
              ->get_component<engine::Button>()
              ->on_click.invoke();
          run_until_closed();
        }
      }
    }
    press_back_key();
    frames(60 * 10);  // long past the next page's 4 s
    EXPECT_EQ(queued(), std::vector<std::string>{});
    EXPECT_FALSE(Commons::DontDisturb);
    EXPECT_TRUE(Commons::EnableZoom);
    EXPECT_FALSE(AppSettings::LayoutMenuIsShowing);
    for (const engine::ObjectRef& b : AppSettings::SideButtons)
      if (Object* o = b.get()) {
        EXPECT_TRUE(o->active_self()) << o->name();
      }
    EXPECT_EQ(native_calls("moveTaskToBack"), 0);  // the back key closed a window, it did not leave

    world.reset();
    world = std::make_unique<engine::World>(clock);
    reset();
    AppData::Restart();
    EXPECT_EQ(AppData::FirstTimePlayingQ, 1);
    EXPECT_EQ(AppData::WelcomPage, 1);
    start();
    frames(30);
    EXPECT_EQ(queued(), std::vector<std::string>{});
  }
}

// The sister-app window presents the sister app and stays; its exit closes it.
TEST_F(StartUpTest, TheSisterAppWindowPresentsTheSisterAppAndStays) {
  AppData::WelcomPage = 1;
  AppData::IsRated = 1;
  start();
  frames(30);
  ASSERT_EQ(queued(), std::vector<std::string>{"Lumetra"});
  click("Goto Lumetra");
  ASSERT_EQ(native_calls("AdvertiseApp"), 1);
  for (const auto& c : native_.calls) {
    if (c.method == "AdvertiseApp") {
      EXPECT_EQ(std::get<std::string>(c.args.at(0)), "com.tessaro.lumetra");
    }
  }
  frames(30);
  EXPECT_TRUE(WindowOverlayController::IsActive);
  click("Exit");
  run_until_closed();
  EXPECT_EQ(queued(), std::vector<std::string>{});
}

// A settings file of an older version gets the update notice 4 s after it reaches the queue; the
// version this build writes is 2.1 in single precision, which is not "below 2.1".
TEST_F(StartUpTest, TheUpdateNoticeShowsOnceForAnOlderFile) {
  AppData::Version = 2.0f;
  AppData::FirstTimePlayingQ = 1;
  AppData::WelcomPage = 1;
  AppData::AppRun = 2;
  start();
  EXPECT_EQ(queued(), (std::vector<std::string>{"Update Notice"}));
  EXPECT_EQ(AppData::Version, 2.1f);
  AppData::SaveData();

  world.reset();
  world = std::make_unique<engine::World>(clock);
  reset();
  AppData::Restart();
  start();
  frames(300);
  EXPECT_EQ(queued(), std::vector<std::string>{});
}

// A loaded scene without the Sun and the Moon never settles: 10 s after the start the loading
// ends anyway, with touch control on again and LoadingDone set, so nothing waits for ever.
TEST_F(StartUpTest, TheSafetyStopEndsALoadingThatNeverSettles) {
  engine::SceneManager::register_scene(content::kMainScene, [] { Object::create("Empty"); });
  int faded = 0;
  struct Counter {
    int* n;
    void count() { ++*n; }
  } counter{&faded};
  AppEvents::register_IntroFadedOut += AppEventListener::bind<&Counter::count>(&counter);
  engine::SceneManager::load_scene(content::kLoadingScene);
  frames(9 * 60);
  EXPECT_FALSE(ScenesLoader::LoadingDone);
  EXPECT_TRUE(Commons::DisableAllTouchControl);
  frames(62);
  EXPECT_TRUE(ScenesLoader::LoadingDone);
  EXPECT_FALSE(Commons::DisableAllTouchControl);
  EXPECT_EQ(faded, 1);
  EXPECT_EQ(Object::find("Scenes Loader"), nullptr);
  AppEvents::register_IntroFadedOut -= AppEventListener::bind<&Counter::count>(&counter);
}

// The bar never goes back and is full before the fade starts; touch comes back on during the
// loading, and the loader leaves after the fade.
TEST_F(StartUpTest, TheProgressBarFillsBeforeTheFade) {
  engine::SceneManager::load_scene(content::kLoadingScene);
  frame();
  ASSERT_NE(ScenesLoader::instance, nullptr);
  float last = 0, at_fade = -1;
  for (int i = 0; i < kLoadingFrames && !ScenesLoader::LoadingDone; ++i) {
    frame();
    ASSERT_NE(ScenesLoader::instance, nullptr);
    EXPECT_GE(ScenesLoader::instance->targetV, last);
    last = ScenesLoader::instance->targetV;
    if (at_fade < 0 && ScenesLoader::instance->LoadingFade.LerpGate) at_fade = last;
  }
  EXPECT_GT(at_fade, 0.98f);
  EXPECT_FLOAT_EQ(ScenesLoader::Factorpool, 6);
  EXPECT_FALSE(Commons::DisableAllTouchControl);
  EXPECT_EQ(engine::SceneManager::active_scene(), content::kMainScene);
  frames(30);
  EXPECT_EQ(Object::find("Scenes Loader"), nullptr);
}

// The interface language at the first start: the system's Arabic applies while the user has not
// chosen; an English choice stays; the live wallpaper applies none.
TEST_F(StartUpTest, TheSystemLanguageAppliesUntilTheUserHasChosen) {
  struct Case {
    const char* lang;
    int language_before;
    bool wallpaper;
    int language_after;
    bool arabic;
  };
  const Case cases[] = {
      {"ar_SA.UTF-8", -1, false, 0, true},  {"en_US.UTF-8", -1, false, -1, false},
      {"ar_SA.UTF-8", 1, false, 1, false},  {"en_US.UTF-8", 0, false, 0, true},
      {"ar_SA.UTF-8", -1, true, -1, false},
  };
  const char* old_lang = std::getenv("LANG");
  const std::string saved_lang = old_lang ? old_lang : "";
  const char* old_language = std::getenv("LANGUAGE");
  const std::string saved_language = old_language ? old_language : "";
  unsetenv("LANGUAGE");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lang) + ", language " + std::to_string(c.language_before) +
                 (c.wallpaper ? ", wallpaper" : ""));
    world.reset();
    world = std::make_unique<engine::World>(clock);
    reset();
    setenv("LANG", c.lang, 1);
    if (c.wallpaper) native_.add_class(std::string(platform::NativeSide::kWallpaperClass));
    if (c.wallpaper)
      native_.set_static_object_bool(std::string(platform::NativeSide::kWallpaperClass),
                                     "wp_engine", "isPreview", false);
    AppData::language = c.language_before;
    AppData::WelcomPage = 1;
    start();
    EXPECT_EQ(engine::SceneManager::active_scene(),
              c.wallpaper ? content::kWallpaperScene : content::kMainScene);
    EXPECT_EQ(AppData::language, c.language_after);
    EXPECT_EQ(AppSettings::UIElemntsLanguageFlipped, c.arabic);
    EXPECT_EQ(Commons::main_language, c.arabic ? AppLanguage::Arb : AppLanguage::Eng);
  }
  if (saved_lang.empty())
    unsetenv("LANG");
  else
    setenv("LANG", saved_lang.c_str(), 1);
  if (!saved_language.empty()) setenv("LANGUAGE", saved_language.c_str(), 1);
}

// Toasts: three pushed in one frame show one after another, newest first, each once; one of 14
// characters is held at full opacity for 2 s; a toast pushed while another shows waits, and the
// one that ends takes its own text off the stack.
TEST_F(StartUpTest, ToastsShowNewestFirstEachHeldByItsLength) {
  AppData::WelcomPage = 1;
  start();
  AppSettings* shell = AppSettings::instance;
  ASSERT_NE(shell, nullptr);
  AppSettings::ShowToast("first toast 14");
  AppSettings::ShowToast("second");
  AppSettings::ShowToast("third");
  std::vector<std::string> shown;
  double held_from = -1, held_for = -1;
  for (int i = 0; i < 60 * 20 && !(shown.size() == 3 && shell->Toasts.empty()); ++i) {
    frame();
    Object* t = shell->Toast_instance.get();
    if (t) {
      const std::string text = t->get_component_in_children<engine::Text>()->text;
      if (shown.empty() || shown.back() != text) shown.push_back(text);
      if (text == "first toast 14") {
        if (held_from < 0 && shell->ToastAnimTarg > 0.9f &&
            std::abs(shell->animToastVelocity) < 0.1f)
          held_from = engine::Time::time();
        if (held_from >= 0 && held_for < 0 && shell->ToastAnimTarg == 0)
          held_for = engine::Time::time() - held_from;
      }
    }
    if (i == 30) AppSettings::ShowToast("late");  // while "third" shows
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"third", "late", "second", "first toast 14"}));
  EXPECT_TRUE(shell->Toasts.empty());
  EXPECT_NEAR(held_for, 2.0, 0.05);
}

// The back key closes the window in front; only with no window shown does it send the app back.
TEST_F(StartUpTest, TheBackKeyClosesTheFrontWindowBeforeItLeaves) {
  start();  // the welcome window of a first start
  frames(30);
  ASSERT_TRUE(WindowOverlayController::IsActive);
  press_back_key();
  run_until_closed();
  EXPECT_FALSE(WindowOverlayController::IsActive);
  EXPECT_EQ(native_calls("moveTaskToBack"), 0);
  EXPECT_EQ(AppData::WelcomPage, 0);  // closed, not acknowledged
  press_back_key();
  EXPECT_EQ(native_calls("moveTaskToBack"), 1);
}

// Going to the background gives up location access while both permissions are granted; coming
// back takes it again while either is.
TEST_F(StartUpTest, PauseAndResumeFollowTheLocationPermissions) {
  AppData::WelcomPage = 1;
  start();
  std::vector<std::string> lines;
  engine::Log::set_sink([&](engine::Log::Level, std::string_view l) { lines.emplace_back(l); });
  auto& store = platform::PermissionStore::current();
  store.set(platform::PermissionStore::kFineLocation, true);
  store.set(platform::PermissionStore::kCoarseLocation, true);
  AppSettings::LocationGranted = true;
  world->set_paused(true);
  EXPECT_FALSE(AppSettings::LocationGranted);
  world->set_paused(false);
  EXPECT_TRUE(AppSettings::LocationGranted);
  store.set(platform::PermissionStore::kCoarseLocation, false);
  world->set_paused(true);
  EXPECT_TRUE(AppSettings::LocationGranted);  // not both granted: kept
  EXPECT_EQ(lines,
            (std::vector<std::string>{"App going to background", "App resumed from background",
                                      "App going to background"}));
}

// Switching the language under a shown window lays that window out again: its Arabic texts on
// and its mirrored buttons on the other side; switching back restores both.
TEST_F(StartUpTest, TheLanguageSwitchFlipsTheShownWindow) {
  AppData::WelcomPage = 1;
  start();
  Object* alert = WindowDialog::OpenAlert("Title", "Message");
  frames(30);
  ASSERT_TRUE(WindowOverlayController::IsActive);
  Object* welcome_free = WindowOverlayController::WindowsOverlaysQueue.front();
  ASSERT_EQ(welcome_free, alert);
  auto* ok = Commons::FindInChildren(alert, "OK")->get_component<engine::RectTransform>();
  auto* ok_label = Commons::FindInChildren(alert, "OK")->get_component_in_children<ArabicText>();
  ASSERT_NE(ok_label, nullptr);
  ok->anchored_position.x = 120;  // off the centre line, so its mirror shows
  ok->object().set_tag("FlipUI");
  AppSettings::SwitchUIForLanguage();
  EXPECT_TRUE(AppSettings::UIElemntsLanguageFlipped);
  EXPECT_EQ(Commons::main_language, AppLanguage::Arb);
  EXPECT_FLOAT_EQ(ok->anchored_position.x, -120);
  EXPECT_TRUE(ok_label->enabled());
  AppSettings::SwitchUIForLanguage();
  EXPECT_FALSE(AppSettings::UIElemntsLanguageFlipped);
  EXPECT_EQ(Commons::main_language, AppLanguage::Eng);
  EXPECT_FLOAT_EQ(ok->anchored_position.x, 120);
  EXPECT_FALSE(ok_label->enabled());
}

// In the wallpaper scene the back key, toasts and pause do nothing, and the body-flags listener
// is not there.
TEST_F(StartUpTest, TheWallpaperSceneSkipsTheAppsDuties) {
  native_.add_class(std::string(platform::NativeSide::kWallpaperClass));
  native_.set_static_object_bool(std::string(platform::NativeSide::kWallpaperClass), "wp_engine",
                                 "isPreview", false);
  start();
  ASSERT_EQ(engine::SceneManager::active_scene(), content::kWallpaperScene);
  AppSettings::ShowToast("not shown");
  press_back_key();
  frames(10);
  EXPECT_EQ(native_calls("moveTaskToBack"), 0);
  ASSERT_NE(AppSettings::instance, nullptr);
  EXPECT_TRUE(AppSettings::instance->Toasts.empty());
  EXPECT_EQ(AppEvents::register_OnCbodies_Updated.size(), 0u);
}

// The start's log: the scene choice, the probe's answer once (without a Moon that can be drawn,
// no flip), and the loading's end before the shell's line.
TEST_F(StartUpTest, TheStartLogsTheSceneChoiceTheProbeAndTheLoadingsEnd) {
  AppData::WelcomPage = 1;
  std::vector<std::string> lines;
  engine::Log::set_sink([&](engine::Log::Level, std::string_view l) { lines.emplace_back(l); });
  start();
  frames(2);
  auto count = [&](std::string_view prefix) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.starts_with(prefix); });
  };
  EXPECT_EQ(count("We don't have wallpaper-------------------------"), 1);
  EXPECT_EQ(count("Sphere should flip: False"), 1);
  EXPECT_FALSE(AppSettings::SPHERE_MAPPING_SHOULD_FLIP);
  const auto done = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.starts_with("loading done");
  });
  const auto gone = std::find(lines.begin(), lines.end(), "Loading Scene has Gone");
  ASSERT_NE(done, lines.end());
  ASSERT_NE(gone, lines.end());
  EXPECT_LT(done, gone);
}

// The saved body flags become the markers' at start, and a change of the bodies on the disc is
// saved back.
TEST_F(StartUpTest, TheBodyFlagsAreRestoredAndKept) {
  AppData::WelcomPage = 1;
  AppData::CbodyFlags = CbodiesFlags::moon | CbodiesFlags::sun | CbodiesFlags::mars;
  start();
  EXPECT_EQ(CelestialBodies::cbodies_flag, AppData::CbodyFlags);
  CelestialBodies::cbodies_flag = CbodiesFlags::moon | CbodiesFlags::sun;
  AppEvents::OnCbodies_Updated();
  AppData::Restart();
  EXPECT_EQ(AppData::CbodyFlags, CbodiesFlags::moon | CbodiesFlags::sun);
}

}  // namespace
}  // namespace qv::test
