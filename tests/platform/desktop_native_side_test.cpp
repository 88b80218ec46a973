/*
 * Drives DesktopNativeSide the way app code would, by class name, method name and typed arguments,
 * and checks what comes out. The fixture swaps the permission store, compass, prompt, URL handler
 * and log sink for recording ones, then puts an Inbox in the scene to catch messages sent back. A
 * test makes a call, finds the Inbox still empty, runs a frame and reads the answer, because
 * replies are queued for the next frame. Later tests start real shell scripts as child processes
 * and wait for the files they write. What the fixture installs is process-wide, so TearDown has to
 * put the old ones back.
 */
#include "platform/native_side/desktop_native_side.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "platform/compass/simulated_heading.h"
#include "platform/permissions/permission_prompt.h"
#include "platform/permissions/permission_store.h"
#include "tests/support/scene_test.h"

namespace qv::platform {
namespace {

namespace fs = std::filesystem;
using engine::Log;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The class name a default-built DesktopNativeSide answers to. The match is exact: the
// all-lowercase spelling is refused further down.
constexpr std::string_view kActivity = "LocatinActivity";
constexpr std::string_view kWallpaper = NativeSide::kWallpaperClass;
const std::string kFine(PermissionStore::kFineLocation);
const std::string kCoarse(PermissionStore::kCoarseLocation);
const std::string kNotes(PermissionStore::kNotifications);
const std::string kStorage(PermissionStore::kStorage);

// The shell's stand-in: every message it receives, as "method(text)".
class Inbox : public engine::Cloneable<Inbox> {
 public:
  // In order of arrival. received() moves the list out, so each check sees what came since the
  // last one.
  std::vector<std::string> got;
  bool on_message(std::string_view method, const std::string& text) override {
    got.push_back(std::string(method) + "(" + text + ")");
    return true;
  }
};

// The in-app question: records what it is asked and answers at once, or holds the answers until
// the test gives them.
class FakePrompt : public PermissionPrompt {
 public:
  struct Asked {
    std::string title, reason, permission;
  };
  // With answer_at_once set, the callback runs before ask() returns, so the code under test is
  // re-entered in the middle of its own request. Otherwise the callback is parked in held and the
  // prompt counts as still open.
  void ask(const std::string& title, const std::string& reason, const std::string& permission,
           Answer answer) override {
    asked.push_back({title, reason, permission});
    if (answer_at_once)
      answer(*answer_at_once);
    else
      held.push_back(std::move(answer));
  }
  std::vector<Asked> asked;
  // Calling an entry answers that prompt; destroying it uncalled acts as a prompt closed without
  // an answer.
  std::vector<Answer> held;
  // Empty holds the answers back, true allows and false denies, so false is a real answer and not
  // the same as unset.
  std::optional<bool> answer_at_once;
};

// Arguments as the caller hands them over.
template <class... T>
std::vector<NativeArg> args(T... a) {
  // Each value keeps its own C++ type, which matters because methods are matched by argument
  // types: args(1) fits SetCompassActivityState, args(true) does not.
  return {NativeArg(a)...};
}
// Turns each literal into a std::string first, so the argument is text and not a bare pointer.
std::vector<NativeArg> texts(std::initializer_list<const char*> t) {
  std::vector<NativeArg> v;
  for (const char* text : t)
    v.emplace_back(std::string(text));
  return v;
}

// Tests count lines in log_ exactly, and the sink takes every level, so one extra log line from
// the code under test can fail them.
class DesktopNativeSideTest : public test::SceneTest {
 protected:
  DesktopNativeSideTest() {
    // mkdtemp overwrites the X's in place, so the template has to be a writable string; each test
    // gets a fresh folder and starts with no stored answers.
    std::string tmpl = (fs::temp_directory_path() / "qv_native_side_XXXXXX").string();
    dir_ = ::mkdtemp(tmpl.data());
    store_path_ = (dir_ / PermissionStore::kFileName).string();
    store_ = std::make_unique<PermissionStore>(store_path_);
    // Each install() hands back what was in use before; it is kept so that TearDown can restore
    // it.
    before_store_ = PermissionStore::install(store_.get());
    before_compass_ = HeadingSource::install(&compass_);
    before_prompt_ = PermissionPrompt::install(&prompt_);
    // The handlers and the sink capture this, so they must be taken out again before the fixture
    // is destroyed.
    engine::Application::set_url_handler([this](const std::string& url) { urls_.push_back(url); });
    engine::Application::set_move_to_back_handler([this] { ++moved_to_back_; });
    before_sink_ =
        Log::set_sink([this](Log::Level, std::string_view line) { log_.emplace_back(line); });
    // Messages are addressed by object name, and this is the default receiver. A test that sets
    // another receiver needs an Inbox on an object of that name.
    inbox_ = engine::Object::create("AppSettings")->add_component<Inbox>();
  }
  void TearDown() override {
    test::SceneTest::TearDown();
    Log::set_sink(before_sink_);
    engine::Application::set_move_to_back_handler(nullptr);
    engine::Application::set_url_handler(nullptr);
    PermissionPrompt::install(before_prompt_);
    HeadingSource::install(before_compass_);
    PermissionStore::install(before_store_);
    std::error_code ec;
    // The error_code overload keeps a failed delete from throwing out of TearDown.
    fs::remove_all(dir_, ec);
  }

  bool call(std::string_view class_name, std::string_view method, std::vector<NativeArg> a) {
    return side_.call_static(class_name, method, a);
  }
  // Title and reason are fixed, and a later test checks that both reach the prompt word for word;
  // the permission name alone decides the outcome.
  bool request(const std::string& permission) {
    return call(kActivity, "RequestPermission",
                args(std::string("Location Permission Required"),
                     std::string("The Permission to access this device location is needed for "
                                 "compass accuracy"),
                     permission));
  }
  // What the shell has received, emptied.
  std::vector<std::string> received() { return std::exchange(inbox_->got, {}); }

  DesktopNativeSideOptions options_with_no_settings_program() {
    DesktopNativeSideOptions o;
    // A program name that PATH will not resolve, so showLocationDialog ends in a log line instead
    // of opening the settings of the machine running the tests.
    o.location_settings = {"qv-no-such-settings-program", "location"};
    o.wallpaper_program = (dir_ / "qv-no-such-wallpaper-program").string();
    return o;
  }

  fs::path dir_;
  // Tests open a second PermissionStore on this path to prove that an answer reached the disk and
  // not just store_'s memory.
  std::string store_path_;
  std::unique_ptr<PermissionStore> store_;
  SimulatedHeading compass_{120};
  FakePrompt prompt_;
  DesktopNativeSide side_{options_with_no_settings_program()};
  // Not owned: the component belongs to the scene object it was added to.
  Inbox* inbox_ = nullptr;
  std::vector<std::string> urls_;
  int moved_to_back_ = 0;
  std::vector<std::string> log_;

 private:
  PermissionStore* before_store_ = nullptr;
  HeadingSource* before_compass_ = nullptr;
  PermissionPrompt* before_prompt_ = nullptr;
  Log::Sink before_sink_;
};

TEST_F(DesktopNativeSideTest, CallsActAndTheirAnswersArriveInTheNextFrame) {
  struct Case {
    std::string_view class_name, method;
    std::vector<NativeArg> args;
    std::vector<std::string> urls, messages;
    std::string_view log;  // a part of the one log line expected; empty for none
    // Unset means the row says nothing about the compass.
    std::optional<bool> compass_running = std::nullopt;
  };
  // Rows share one fixture and run in order: the compass is switched on by one row and off by the
  // next, so the off row proves a real change. Refused package ids and the state 2 still return
  // true, since the result tells that the method exists, not that it succeeded.
  const Case cases[] = {
      {kActivity, "askForRating", args(), {"https://qorvane.app/rate"}, {}, ""},
      {kActivity,
       "AdvertiseApp",
       texts({"com.tessaro.lumetra"}),
       {"https://qorvane.app/apps/com.tessaro.lumetra"},
       {},
       ""},
      {kActivity, "AdvertiseApp", texts({"com.x/../evil?q=1"}), {}, {}, "not a package id"},
      {kActivity, "AdvertiseApp", texts({""}), {}, {}, "not a package id"},
      {kActivity, "SetCompassActivityState", args(1), {}, {"onAccuracyChanged(3)"}, "", true},
      {kActivity, "SetCompassActivityState", args(0), {}, {"DefaultSignal()"}, "", false},
      {kActivity, "SetCompassActivityState", args(2), {}, {}, "neither 1 (on) nor 0 (off)"},
      {kActivity, "showLocationDialog", args(), {}, {}, "no location settings to open"},
      {kWallpaper, "StartService", args(), {}, {}, "cannot start the live wallpaper"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.class_name) + "." + std::string(c.method));
    urls_.clear();
    log_.clear();
    EXPECT_TRUE(call(c.class_name, c.method, c.args));
    // received() also empties the Inbox, so whatever is found after frame() was delivered by that
    // frame.
    EXPECT_THAT(received(), IsEmpty()) << "an answer arrived inside the call";
    frame();
    EXPECT_EQ(received(), c.messages);
    EXPECT_EQ(urls_, c.urls);
    // An empty expectation needs its own branch, because each string contains the empty string and
    // HasSubstr("") would accept any line.
    if (c.log.empty()) {
      EXPECT_THAT(log_, IsEmpty());
    } else {
      // ASSERT rather than EXPECT: with no line logged, log_[0] would read past the end.
      ASSERT_EQ(log_.size(), 1u);
      EXPECT_THAT(log_[0], HasSubstr(c.log));
    }
    if (c.compass_running) {
      EXPECT_EQ(compass_.running(), *c.compass_running);
    }
  }
}

TEST_F(DesktopNativeSideTest, AClassOrMethodItLacksIsFalseAndDoesNothing) {
  struct Case {
    std::string_view class_name, method;
    std::vector<NativeArg> args;
  };
  // Near misses: wrong case, one letter too many, a method of the other class, then right names
  // with the wrong number or types of arguments.
  const Case cases[] = {
      {"com.other.Activity", "askForRating", args()},
      {"locatinactivity", "askForRating", args()},
      {kActivity, "askForRatings", args()},
      {kActivity, "StartService", args()},
      {kWallpaper, "askForRating", args()},
      // A method is its name and its argument types.
      {kActivity, "askForRating", texts({"now"})},
      {kActivity, "AdvertiseApp", args()},
      {kActivity, "AdvertiseApp", args(3)},
      {kActivity, "SetCompassActivityState", texts({"1"})},
      {kActivity, "SetCompassActivityState", args(true)},
      {kActivity, "RequestPermission", texts({"title", "android.permission.POST_NOTIFICATIONS"})},
      {kActivity, "RequestPermission", args(std::string("t"), std::string("r"), 5)},
      {kWallpaper, "StartService", args(1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.class_name) + "." + std::string(c.method));
    EXPECT_FALSE(call(c.class_name, c.method, c.args));
  }
  // One frame after all the calls, so a message wrongly queued by any of them would show up here.
  frame();
  EXPECT_THAT(received(), IsEmpty());
  EXPECT_THAT(urls_, IsEmpty());
  EXPECT_THAT(log_, IsEmpty());
  EXPECT_THAT(prompt_.asked, IsEmpty());
  EXPECT_FALSE(compass_.running());
  EXPECT_FALSE(side_.call_current_activity("finish", true));
  EXPECT_FALSE(side_.has_class("com.other.Activity"));
  EXPECT_TRUE(side_.has_class(kActivity));
  EXPECT_TRUE(side_.has_class(kWallpaper));
}

// The configured class name replaces the default and is not added to it, so kActivity is refused
// by this side. That refused call must open nothing, which is why exactly one URL is expected.
TEST_F(DesktopNativeSideTest, TheActivityClassAndTheReceiverAreOptions) {
  DesktopNativeSideOptions o;
  o.activity_class = "com.tessaro.qorvane.LocatinActivity";
  o.receiver = "Shell";
  o.rating_url = "https://example.org/rate-us";
  DesktopNativeSide side(o);
  auto* shell = engine::Object::create("Shell")->add_component<Inbox>();
  const std::vector<NativeArg> on = args(1);
  EXPECT_FALSE(side.call_static(kActivity, "askForRating", {}));
  EXPECT_TRUE(side.call_static(o.activity_class, "askForRating", {}));
  EXPECT_TRUE(side.call_static(o.activity_class, "SetCompassActivityState", on));
  frame();
  EXPECT_THAT(urls_, ElementsAre("https://example.org/rate-us"));
  EXPECT_THAT(shell->got, ElementsAre("onAccuracyChanged(3)"));
  EXPECT_THAT(received(), IsEmpty());
}

TEST_F(DesktopNativeSideTest, TheAccuracyAnsweredIsTheCompasssOwn) {
  class Shaky : public HeadingSource {
   public:
    void start() override {}
    void stop() override {}
    bool running() const override { return true; }
    double heading_deg() const override { return 0; }
    // The simulated compass reports 3 in the other tests, so a 1 in the message can only have come
    // from this source.
    int accuracy_level() const override { return 1; }
  } shaky;
  HeadingSource::install(&shaky);
  EXPECT_TRUE(call(kActivity, "SetCompassActivityState", args(1)));
  // Put back before the frame runs. The message still says 1, so the level is read during the call
  // and not at delivery; it also stops the local object from staying installed after it is gone.
  HeadingSource::install(&compass_);
  frame();
  EXPECT_THAT(received(), ElementsAre("onAccuracyChanged(1)"));
}

TEST_F(DesktopNativeSideTest, TheWallpaperEngineIsThereOnlyForTheWallpaper) {
  struct Case {
    bool wallpaper, preview;
  };
  // All four combinations. Preview without wallpaper gives no object, so isPreview is nullopt
  // there; wallpaper without preview gives an actual false. Callers can tell "no engine" from "not
  // a preview".
  for (Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
    SCOPED_TRACE(std::to_string(c.wallpaper) + std::to_string(c.preview));
    DesktopNativeSideOptions o;
    o.wallpaper = c.wallpaper;
    o.preview = c.preview;
    DesktopNativeSide side(o);
    EXPECT_EQ(side.has_static_object(kWallpaper, "wp_engine"), c.wallpaper);
    EXPECT_EQ(side.static_object_bool(kWallpaper, "wp_engine", "isPreview"),
              c.wallpaper ? std::optional<bool>(c.preview) : std::nullopt);
    EXPECT_EQ(side.static_object_bool(kWallpaper, "wp_engine", "isVisible"), std::nullopt);
    EXPECT_EQ(side.static_object_bool(kActivity, "wp_engine", "isPreview"), std::nullopt);
    EXPECT_FALSE(side.has_static_object(kWallpaper, "engine"));
  }
}

TEST_F(DesktopNativeSideTest, MoveTaskToBackSendsTheAppToTheBackground) {
  EXPECT_TRUE(side_.call_current_activity("moveTaskToBack", true));
  EXPECT_EQ(moved_to_back_, 1);
}

TEST_F(DesktopNativeSideTest, KnownAnswersComeInTheNextFrameForLocationOnly) {
  struct Case {
    std::string permission;
    bool granted;
    bool for_this_run;  // --grant / --deny rather than the user's stored answer
    std::vector<std::string> messages;
  };
  // Each denied row follows a stored grant of the same permission and still yields a denial, so
  // the answer for this run wins over the stored one. Notification and storage rows expect no
  // message at all.
  const Case cases[] = {
      {kFine, true, false, {"OnGrantedAccess()"}},
      {kFine, false, true, {"OnDeniedAccess()"}},
      {kCoarse, true, false, {"OnGrantedAccess()"}},
      {kCoarse, false, true, {"OnDeniedAccess()"}},
      {kNotes, true, false, {}},
      {kNotes, false, true, {}},
      {kStorage, true, false, {}},
      {kStorage, false, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.permission + (c.granted ? " granted" : " denied"));
    const std::vector<std::string> names{c.permission};
    // Denials go through deny() and not set(false): a stored denial would open the prompt again,
    // and this test requires that nothing is asked.
    if (!c.for_this_run)
      store_->set(c.permission, c.granted);
    else if (c.granted)
      store_->grant(names);
    else
      store_->deny(names);
    EXPECT_TRUE(request(c.permission));
    EXPECT_THAT(received(), IsEmpty());
    frame();
    EXPECT_EQ(received(), c.messages);
  }
  EXPECT_THAT(prompt_.asked, IsEmpty());
}

// The user's own earlier "Don't allow" is asked about again at the next request.
TEST_F(DesktopNativeSideTest, AStoredDenialIsAskedAgain) {
  store_->set(kFine, false);
  EXPECT_TRUE(request(kFine));
  // The stored "no" sends no message by itself; the question opens again and the new answer
  // replaces the old one on disk.
  ASSERT_EQ(prompt_.asked.size(), 1u);
  prompt_.held.at(0)(true);
  frame();
  EXPECT_THAT(received(), ElementsAre("OnGrantedAccess()"));
  EXPECT_TRUE(PermissionStore(store_path_).granted(kFine));
}

TEST_F(DesktopNativeSideTest, AnUnknownLocationAnswerIsAskedOnceStoredAndSent) {
  EXPECT_TRUE(request(kFine));
  ASSERT_EQ(prompt_.asked.size(), 1u);
  EXPECT_EQ(prompt_.asked[0].title, "Location Permission Required");
  EXPECT_EQ(prompt_.asked[0].reason,
            "The Permission to access this device location is needed for compass accuracy");
  EXPECT_EQ(prompt_.asked[0].permission, kFine);
  // Asked again while the prompt is open: the open prompt's answer will do for both.
  EXPECT_TRUE(request(kCoarse));
  EXPECT_EQ(prompt_.asked.size(), 1u);
  // Time alone settles nothing: frames may pass with the prompt open and no message goes out.
  frames(3);
  EXPECT_THAT(received(), IsEmpty());

  prompt_.held.at(0)(true);
  prompt_.held.at(0)(false);  // a second answer of the same prompt counts for nothing
  EXPECT_THAT(received(), IsEmpty());
  frame();
  // One message for two requests, and the grant is kept although a denial followed from the same
  // prompt.
  EXPECT_THAT(received(), ElementsAre("OnGrantedAccess()"));
  // A fresh store reads the file, so both location names must have been written by the single
  // answer.
  PermissionStore saved(store_path_);
  EXPECT_TRUE(saved.granted(kFine));
  EXPECT_TRUE(saved.granted(kCoarse));

  // Known from now on: answered without asking.
  EXPECT_TRUE(request(kFine));
  frame();
  EXPECT_THAT(received(), ElementsAre("OnGrantedAccess()"));
  EXPECT_EQ(prompt_.asked.size(), 1u);
}

TEST_F(DesktopNativeSideTest, APromptThatAnswersAtOnceIsStillAnsweredInTheNextFrame) {
  // The answer comes back inside the request itself, yet the message must still wait for the
  // frame, so callers see the same order as with a slow user.
  prompt_.answer_at_once = false;
  EXPECT_TRUE(request(kFine));
  EXPECT_THAT(received(), IsEmpty());
  frame();
  EXPECT_THAT(received(), ElementsAre("OnDeniedAccess()"));
  // Only the fine permission was requested; the coarse one is denied too, because one location
  // answer is stored under both names.
  EXPECT_EQ(PermissionStore(store_path_).state(kCoarse), PermissionState::Denied);
}

TEST_F(DesktopNativeSideTest, ANotificationAnswerIsStoredButSendsNoMessage) {
  prompt_.answer_at_once = false;
  EXPECT_TRUE(call(kActivity, "RequestPermission",
                   texts({"Notification permission is required",
                          "Please enable notification permission in ordeer to schedule "
                          "notification",
                          "android.permission.POST_NOTIFICATIONS"})));
  frames(2);
  EXPECT_THAT(received(), IsEmpty()) << "a notification denial would switch location off";
  EXPECT_EQ(PermissionStore(store_path_).state(kNotes), PermissionState::Denied);
  // The denial must stay with its own permission and leave location unasked.
  EXPECT_EQ(store_->state(kFine), PermissionState::Unknown);
}

TEST_F(DesktopNativeSideTest, WithoutAPromptTheAnswerStaysUnknown) {
  PermissionPrompt::install(nullptr);
  EXPECT_TRUE(request(kFine));
  frames(2);
  EXPECT_THAT(received(), IsEmpty());
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_THAT(log_[0], HasSubstr("no permission prompt"));
  EXPECT_EQ(store_->state(kFine), PermissionState::Unknown);
  // Nobody was asked, so nothing may be written; a saved denial here would pass for the user's own
  // choice.
  EXPECT_FALSE(fs::exists(store_path_));
}

TEST_F(DesktopNativeSideTest, APromptThatDropsItsAnswerIsAskedAgain) {
  EXPECT_TRUE(request(kFine));
  // Destroying the callback is the sign that the prompt is gone. While it is merely held, a second
  // request joins the open prompt; here it opens a new one.
  prompt_.held.clear();  // closed without calling back
  EXPECT_TRUE(request(kFine));
  EXPECT_EQ(prompt_.asked.size(), 2u);
}

TEST_F(DesktopNativeSideTest, TheRunsOverridesAnswerWithoutAsking) {
  std::string error;
  store_->grant(PermissionStore::parse_short_names("location", &error));
  EXPECT_TRUE(request(kFine));
  frame();
  EXPECT_THAT(received(), ElementsAre("OnGrantedAccess()"));
  EXPECT_THAT(prompt_.asked, IsEmpty());
  // Answers given for this run stay in memory and leave no file behind for the next start.
  EXPECT_FALSE(fs::exists(store_path_));
}

TEST_F(DesktopNativeSideTest, ANameThatIsNoPermissionIsNotAskedFor) {
  // A valid name sits after the line break, so the text must be judged whole; finding a known name
  // somewhere inside it is not enough. The call still returns true.
  EXPECT_TRUE(request("android.permission.CAMERA\nandroid.permission.ACCESS_FINE_LOCATION"));
  EXPECT_THAT(prompt_.asked, IsEmpty());
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_THAT(log_[0], HasSubstr("not an Android permission name"));
}

TEST_F(DesktopNativeSideTest, WithoutAWorldCallsPostNothing) {
  // With the world gone there is nobody to post to. The compass must still start, and a known
  // permission answer, which would normally queue a message, must do no harm.
  world.reset();
  EXPECT_TRUE(call(kActivity, "SetCompassActivityState", args(1)));
  EXPECT_TRUE(compass_.running());
  store_->set(kFine, true);
  EXPECT_TRUE(request(kFine));
}

// The children of this process that have ended but were not reaped.
int zombie_children() {
  int zombies = 0;
  const std::string me = std::to_string(::getpid());
  std::error_code ec;
  // Where /proc cannot be opened, the error code makes this an empty loop and the count is 0.
  for (const auto& e : fs::directory_iterator("/proc", ec)) {
    const std::string pid = e.path().filename().string();
    // Process folders are named by digits alone; everything else in /proc is skipped.
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    // A process may end while it is read (the read then fails): only a stat read whole counts.
    std::string stat;
    try {
      std::ifstream in(e.path() / "stat");
      stat.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception&) {
      continue;
    }
    // The line reads "pid (name) state parent ...", and the name may itself hold spaces or
    // brackets, so the last ')' is the one to cut at: "42 (a) b) Z 7" leaves " Z 7", state Z and
    // parent 7.
    const size_t paren = stat.rfind(')');
    if (paren == std::string::npos) continue;
    std::istringstream fields(stat.substr(paren + 1));
    std::string state, parent;
    fields >> state >> parent;
    if (parent == me && state == "Z") ++zombies;
  }
  return zombies;
}

// Waits up to 20 s for `done`; the program started runs on its own.
template <class Done>
bool eventually(Done done) {
  for (int i = 0; i < 2000 && !done(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // Asks once more after the loop, so a change during the last sleep counts. It also means `done`
  // runs again after it has succeeded and must still say true then.
  return done();
}

class LocationSettingsTest : public DesktopNativeSideTest {
 protected:
  LocationSettingsTest() {
    const char* path = std::getenv("PATH");
    // Copied at once, because a later setenv may invalidate the pointer getenv returned.
    saved_path_ = path ? path : "";
    // The script sets a PATH of its own because the tests replace the one it inherits, and mv
    // would not be found. The rename at its end means that once the .args file exists, it is
    // complete.
    fs::create_directory(dir_ / "bin");
    // Writes its arguments one a line, then moves the file into place in one step.
    std::ofstream(dir_ / "bin" / "qv-settings")
        << "#!/bin/sh\nPATH=/usr/bin:/bin\nprintf '%s\\n' \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" "
           "\"$0.args\"\n";
    // The temporary stream above was closed at the end of its statement, so the script is fully
    // written before it is made executable and run.
    fs::permissions(dir_ / "bin" / "qv-settings", fs::perms::owner_all);
  }
  void TearDown() override {
    ::setenv("PATH", saved_path_.c_str(), 1);
    // PATH is restored first, since the base TearDown deletes the folder that PATH may still name.
    DesktopNativeSideTest::TearDown();
  }
  std::string args_written() const {
    std::ifstream in(dir_ / "bin" / "qv-settings.args");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::string saved_path_;
};

TEST_F(LocationSettingsTest, TheSettingsProgramIsStartedWithoutAShellAndReaped) {
  ::setenv("PATH", ("::/nonexistent:" + (dir_ / "bin").string()).c_str(), 1);
  DesktopNativeSideOptions o;
  // A shell would split this at the space and run touch after the semicolon. Passed straight
  // through as one argument, it comes out as one line and no file named injected appears.
  const std::string injected = "a b; touch " + (dir_ / "injected").string();
  o.location_settings = {"qv-settings", "location", injected};
  DesktopNativeSide side(o);
  EXPECT_TRUE(side.call_static(kActivity, "showLocationDialog", {}));
  // The call returns without waiting for the program, so its output has to be waited for before it
  // is read.
  ASSERT_TRUE(eventually([&] { return fs::exists(dir_ / "bin" / "qv-settings.args"); }));
  EXPECT_EQ(args_written(), "location\n" + injected + "\n");
  EXPECT_FALSE(fs::exists(dir_ / "injected"));
  // An ended child stays a zombie until its parent waits for it, so reaching zero shows that the
  // side collects the program it started.
  EXPECT_TRUE(eventually([] { return zombie_children() == 0; }));
  EXPECT_THAT(log_, IsEmpty());
}

TEST_F(LocationSettingsTest, AProgramInTheCurrentFolderOnlyIsNotRun) {
  // An empty entry of PATH stands for the current folder, which is not searched.
  ::setenv("PATH", ":/nonexistent", 1);
  const fs::path cwd = fs::current_path();
  // The program is now in the current folder and executable, so the lookup is the one thing that
  // can keep it from running.
  fs::current_path(dir_ / "bin");
  DesktopNativeSideOptions o;
  o.location_settings = {"qv-settings", "location"};
  EXPECT_TRUE(DesktopNativeSide(o).call_static(kActivity, "showLocationDialog", {}));
  // Back out before the checks, so that a failing ASSERT cannot leave the process inside a folder
  // about to be deleted.
  fs::current_path(cwd);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_THAT(log_[0], HasSubstr("this desktop has no location settings to open"));
}

// The live wallpaper is a program of its own, started with its flag and this process's data
// folder as its argv, never through a shell; one at a time, and another once it has ended.
TEST_F(LocationSettingsTest, StartServiceStartsTheWallpaperProgramOnceAtATime) {
  const fs::path program = dir_ / "bin" / "qv-wallpaper";
  const fs::path args_file = dir_ / "bin" / "qv-wallpaper.args";
  const fs::path stop = dir_ / "stop";
  // Writes its arguments, then runs until told to stop (or its folder is gone).
  std::ofstream(program) << "#!/bin/sh\nPATH=/usr/bin:/bin\nprintf '%s\\n' \"$@\" > \"$0.tmp\" && "
                            "mv \"$0.tmp\" \"$0.args\"\nwhile [ ! -e '"
                         << stop.string() << "' ] && [ -d '" << dir_.string()
                         << "' ]; do sleep 0.02; done\n";
  fs::permissions(program, fs::perms::owner_all);
  // However the test ends, no started program keeps running.
  struct StopAtEnd {
    fs::path stop;
    // Runs on every way out, a failed ASSERT included; the script's loop sees the file and ends.
    ~StopAtEnd() { std::ofstream(stop).put('\n'); }
  } stop_at_end{stop};
  // The semicolon tests the same thing for the data folder: it must arrive as part of one
  // argument.
  const fs::path data = dir_ / "data; touch injected";
  const std::string data_before = engine::Application::persistent_data_path();
  engine::Application::set_persistent_data_path(data.string());
  DesktopNativeSideOptions o;
  o.wallpaper_program = program.string();
  DesktopNativeSide side(o);

  EXPECT_TRUE(side.call_static(kWallpaper, "StartService", {}));
  ASSERT_TRUE(eventually([&] { return fs::exists(args_file); }));
  std::ifstream in(args_file);
  std::stringstream written;
  written << in.rdbuf();
  EXPECT_EQ(written.str(), "--wallpaper\n--data-dir\n" + data.string() + "\n");
  // Clears what the first start logged, so the one line counted next belongs to the refused second
  // call.
  log_.clear();
  EXPECT_TRUE(side.call_static(kWallpaper, "StartService", {}));
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_THAT(log_[0], HasSubstr("already runs"));

  // Once it has ended and was reaped, the next call starts it again.
  fs::remove(args_file);
  // Lets the first program end. The file stays, so the restarted one writes its arguments, finds
  // it at once and ends too, which is what lets the zombie count reach zero below.
  std::ofstream(stop).put('\n');
  bool started_again = false;
  EXPECT_TRUE(eventually([&] {
    // Remembers the success, because eventually() calls this once more afterwards; without the
    // flag that would start or refuse yet another program.
    if (!started_again) {
      log_.clear();
      side.call_static(kWallpaper, "StartService", {});
      // A start that works logs a line too, so it is told from a refusal by the text: some line is
      // there and it does not say "already runs".
      started_again = !log_.empty() && log_[0].find("already runs") == std::string::npos;
    }
    return started_again;
  }));
  EXPECT_TRUE(eventually([&] { return fs::exists(args_file); }));
  EXPECT_TRUE(eventually([] { return zombie_children() == 0; }));
  EXPECT_FALSE(fs::exists(dir_ / "injected"));
  engine::Application::set_persistent_data_path(data_before);
}

}  // namespace
}  // namespace qv::platform
