// The reminder and coordinate dialog over the main scene, opened by the note and date buttons and
// used as a person does: the reminder's texts, its toast of how far ahead it lies, the
// notification permission, the Arabic form's shaped displays; the typed coordinates (Arabic digits,
// words, zeros, out of range) and what they save.
#include "moon_events/two_input_dialogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/input_field.h"
#include "map/celestial_bodies.h"
#include "moon_events/reminder_scheduler.h"
#include "moon_events/reminder_store.h"
#include "platform/native_side/fake_native_side.h"
#include "platform/notifications/fake_notification_service.h"
#include "platform/notifications/fake_user_timers.h"
#include "platform/permissions/permission_store.h"
#include "shell/app_settings.h"
#include "shell/button_switches.h"
#include "shell/commons.h"
#include "shell/native_qor_plugins.h"
#include "tests/ui/dialog_fixture.h"
#include "ui/allbutton_cont.h"
#include "ui/button_s.h"
#include "ui/text/arabic_text.h"

namespace qv::test {
namespace {

using engine::DateTime;
using engine::Log;
using engine::Object;
using platform::PermissionStore;

// A dialog test whose notification, timer, permission and native-side services are replaced by
// fakes for its lifetime. The services sit in process-wide slots, so each install hands back what
// was there before and the destructor puts it back; a new fake added here needs the same pair.
class TwoInputDialogueTest : public DialogTest {
 protected:
  TwoInputDialogueTest()
      : permissions_(engine::Application::persistent_data_path() + "/Permissions.sdat") {
    permissions_before_ = PermissionStore::install(&permissions_);
    service_before_ = platform::NotificationService::install(&service);
    timers_before_ = platform::UserTimers::install(&timers);
    native_before_ = platform::NativeSide::install(&native);
    NativeQorPlugins::Reset();
    // This path ends up in the command line given to the user's timers. The fake records that line
    // and starts nothing, so the program need not exist.
    ReminderScheduler::Program = "/usr/bin/qorvane";
    // The sink holds a pointer to this fixture and keeps lines of the Toast level alone, so a test
    // can count toasts exactly whatever else is logged.
    sink_before_ = Log::set_sink([this](Log::Level level, std::string_view line) {
      if (level == Log::Level::Toast) toasts.emplace_back(line);
    });
    // Each test starts from this place already written to disk, so the settings file exists before
    // a test changes anything.
    pin(24.7136f, 46.6753f);
    AppData::SaveData();
    frame();
  }
  ~TwoInputDialogueTest() override {
    // The world goes first, while the fakes are still installed, so whatever its components do as
    // they are destroyed cannot reach the services restored below.
    world.reset();
    Log::set_sink(sink_before_);
    PermissionStore::install(permissions_before_);
    platform::NotificationService::install(service_before_);
    platform::UserTimers::install(timers_before_);
    platform::NativeSide::install(native_before_);
    NativeQorPlugins::Reset();
    // Language and flipped layout are statics that outlive a test. The Arabic tests change them,
    // and without this the next test would open the Arabic form.
    Commons::main_language = AppLanguage::Eng;
    Commons::UpdateLanguageNumbers();
    AppSettings::UIElemntsLanguageFlipped = false;
  }

  // Works at any point of a test, also with the dialog open: the permission test denies first and
  // grants later through the same store.
  void answer_notifications(bool granted) {
    const std::vector<std::string> n = {std::string(PermissionStore::kNotifications)};
    granted ? permissions_.grant(n) : permissions_.deny(n);
  }
  // The clock `hours` ahead of the device's, then the note button as a person presses it.
  void open_reminder(double hours) {
    TimeDate::EngineOffsetHours = hours;
    // The frame lets the scene take up the new offset before the note button decides whether the
    // clock is ahead.
    frame();
    AllbuttonCont::Instance->UpdateChangingButtons();
    ButtonS::WriteNote();
    frames(3);
  }
  // The date button while the location picker is open.
  void open_coordinates() {
    ButtonSwitches::NavigFact = 1;
    ButtonS::ChooseDate();
    frames(3);
  }
  // A field emptied and typed into; characters it does not take are dropped.
  void retype(std::string_view name, const std::string& typed) {
    tap_element(name);
    // One Backspace is enough only if the tap leaves the whole text selected. Otherwise the typed
    // digits would join what is left of the old value, such as 24.71.
    press_key(engine::Key::Backspace);
    engine::Input::add_text(typed);
    frame();
  }
  // The dialog at the front of the overlay queue, or null when the queue is empty, the front
  // window is inactive, or it is another kind of window. The emptiness check comes first because
  // front() on an empty queue is undefined.
  TwoInputDialogue* shown() {
    Object* w = WindowOverlayController::WindowsOverlaysQueue.empty()
                    ? nullptr
                    : WindowOverlayController::WindowsOverlaysQueue.front();
    return w && w->active_in_hierarchy() ? w->get_component<TwoInputDialogue>() : nullptr;
  }
  // Children are found by position, so the order under the input field matters: child 0 holds the
  // hint. A child without a Text gives an empty string, the same as an empty Text.
  static std::string child_text(engine::InputField* f, int child) {
    auto* t = f->object().child(child)->get_component<engine::Text>();
    return t ? t->text : "";
  }
  // The whole file as one string, for before and after comparisons. A file that cannot be opened
  // gives an empty string and no error.
  static std::string file_bytes(const std::string& name) {
    std::stringstream s;
    s << std::ifstream(engine::Application::persistent_data_path() + "/" + name).rdbuf();
    return s.str();
  }

  // Members are destroyed after the destructor's body has run, so the fakes are out of their slots
  // before they go.
  platform::FakeNotificationService service;
  platform::FakeUserTimers timers;
  platform::FakeNativeSide native;
  std::vector<std::string> toasts;

 private:
  PermissionStore permissions_;
  PermissionStore* permissions_before_ = nullptr;
  platform::NotificationService* service_before_ = nullptr;
  platform::UserTimers* timers_before_ = nullptr;
  platform::NativeSide* native_before_ = nullptr;
  Log::Sink sink_before_;
};

TEST(TwoInputDialogueSpan, TheToastNamesEachNonZeroPartOfTheSpan) {
  struct Case {
    double seconds;
    std::string text;
  };
  // The first case is 93630 seconds: one day, two hours, no minutes, thirty seconds, and the zero
  // minutes are left out. Less than a second gives an empty text, the unit words stay plural for
  // 1, and in a negative span each part carries its own sign.
  const Case cases[] = {
      {86400 + 2 * 3600 + 30, "1 Days, 2 Hours, 30 Seconds, "},
      {0.4, ""},
      {59 * 60, "59 Minutes, "},
      {3 * 86400 + 61, "3 Days, 1 Minutes, 1 Seconds, "},
      {-90, "-1 Minutes, -30 Seconds, "},  // a moment behind the present
  };
  for (const Case& c : cases)
    EXPECT_EQ(TwoInputDialogue::SpanText(engine::TimeSpan::from_seconds(c.seconds)), c.text)
        << c.seconds;
}

TEST(TwoInputDialogueNumbers, NumbersAreReadTheSameInAnyLocaleAndInArabicDigits) {
  struct Case {
    const char* typed;
    std::optional<double> value;
  };
  // Both sets of Arabic digits are read, the first with its own decimal sign, and spaces around a
  // number are dropped. Exponents, infinity, a comma and a second point give no value rather than
  // zero, so "nothing usable" stays distinct from a typed 0. The expected values are exact in
  // binary, so plain equality is enough.
  const Case cases[] = {
      {"24.5", 24.5},
      {"-0.25", -0.25},
      {"\u0662\u0664\u066b\u0665", 24.5},
      {"\u06f1\u06f2.5", 12.5},
      {" 7 ", 7},
      {"abc", std::nullopt},
      {"", std::nullopt},
      {"inf", std::nullopt},
      {"1e3", std::nullopt},
      {"1.2.3", std::nullopt},
      {"24,5", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TwoInputDialogue::ParseNumber(c.typed), c.value) << c.typed;
}

TEST_F(TwoInputDialogueTest,
       TheUneditedEnglishReminderIsSetAtTheSimulatedMomentAndToldHowFarAhead) {
  answer_notifications(true);
  // In seconds this is 93630.4. The spare 0.4 keeps the toast at 30 seconds if turning hours into
  // a span rounds slightly down.
  const double ahead = 26 + 30.4 / 3600;  // 1 day, 2 hours and 30 seconds
  open_reminder(ahead);
  TwoInputDialogue* d = shown();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(text("container/Heading/Title"), "Write a  Notification");
  EXPECT_EQ(field("container/Title input"), "Notification Title");
  EXPECT_EQ(field("container/Text input"), "");
  EXPECT_EQ(child_text(d->Title, 0), "Enter Title...");
  EXPECT_EQ(child_text(d->Text, 0), "Enter Text...");
  EXPECT_EQ(text("container/Add/Label"), "ADD");
  const DateTime& t = TimeDate::ModifiedDateTime;
  EXPECT_EQ(text("container/Date Line/Date"),
            "At: " + Commons::TimeToString(t, true) + "   " +
                Commons::DateToString(t, AppData::DateDisplayFormat != 0));
  EXPECT_TRUE(Commons::DontDisturb);

  // A copy, unlike the reference t above: the clock may move on during the closing frames, and the
  // stored moment has to be compared with the one at the tap.
  const DateTime due = TimeDate::UniversalDateTime;
  tap_element("container/Add");
  run_until_closed();
  EXPECT_EQ(shown(), nullptr);
  EXPECT_FALSE(Commons::DontDisturb);
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0], "1 Days, 2 Hours, 30 Seconds, ");
  const std::vector<ReminderStore::Reminder> pending =
      ReminderStore(ReminderStore::default_path()).pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].title, "Notification Title");
  EXPECT_EQ(pending[0].text, "");
  EXPECT_NEAR((DateTime(pending[0].due, engine::DateTimeKind::Utc) - due).total_seconds(), 0, 0.1);
  EXPECT_EQ(timers.started.size(), 1u);

  // The device clock reaches the moment: posted, once.
  frame(ahead * 3600);
  // The extra frames give the scheduler several more checks after the due moment, so a count of
  // one also shows that it does not post again.
  frames(3);
  ASSERT_EQ(service.posted.size(), 1u);
  EXPECT_EQ(service.posted[0].title, "Notification Title");
}

TEST_F(TwoInputDialogueTest, AReminderThatCannotBeKeptIsToldAndNotCountedDown) {
  answer_notifications(true);
  // Something that is no file holds the store's name: it is never replaced.
  std::filesystem::create_directory(ReminderStore::default_path());
  open_reminder(1);
  tap_element("container/Add");
  run_until_closed();
  EXPECT_EQ(toasts, std::vector<std::string>{"The reminder could not be saved"});
  // The reminder must be in the store before a timer is started for it, since a timer brings back
  // only the id and FireOne looks that id up among the pending ones.
  EXPECT_TRUE(timers.started.empty());
}

// Permission is granted first, so the clock being an hour behind is the only thing left that can
// keep the dialog closed.
TEST_F(TwoInputDialogueTest, TheNoteButtonOpensNothingWhileTheClockIsNotAhead) {
  answer_notifications(true);
  open_reminder(-1);
  EXPECT_EQ(shown(), nullptr);
  EXPECT_FALSE(WindowOverlayController::IsActive);
}

TEST_F(TwoInputDialogueTest, ThePermissionIsAskedForAtOpeningAndWithoutItNothingIsSet) {
  // Not known yet: asked for, through the native side, by the note button before the dialog
  // is queued (so the question comes first), and by the dialog as it opens while still unknown
  // (this fake side shows no question, so the dialog opens at once).
  open_reminder(1);
  ASSERT_NE(shown(), nullptr);
  ASSERT_EQ(native.calls.size(), 2u);
  for (const auto& call : native.calls) {
    EXPECT_EQ(call.method, "RequestPermission");
    ASSERT_EQ(call.args.size(), 3u);
    EXPECT_EQ(std::get<std::string>(call.args[0]), "Notification permission is required");
    EXPECT_EQ(std::get<std::string>(call.args[1]),
              "Please enable notification permission in ordeer to schedule notification");
    EXPECT_EQ(std::get<std::string>(call.args[2]), "android.permission.POST_NOTIFICATIONS");
  }

  // Denied: the confirm button asks again and closes without setting anything.
  answer_notifications(false);
  frames(2);
  tap_element("container/Add");
  run_until_closed();
  EXPECT_EQ(shown(), nullptr);
  // Two requests came from opening and the third from the confirm button.
  EXPECT_EQ(native.calls.size(), 3u);
  EXPECT_TRUE(ReminderStore(ReminderStore::default_path()).pending().empty());
  EXPECT_TRUE(toasts.empty());

  // Granted since: the next one is set.
  answer_notifications(true);
  open_reminder(1);
  tap_element("container/Add");
  run_until_closed();
  // Exactly one: the refused attempt above left nothing behind in the store.
  EXPECT_EQ(ReminderStore(ReminderStore::default_path()).pending().size(), 1u);
}

TEST_F(TwoInputDialogueTest, InArabicTheShapedTextIsShownAndTheRawTextIsWhatIsSet) {
  answer_notifications(true);
  // All three settings are in place before the dialog opens, because the checks below look at the
  // form as it was filled at opening.
  Commons::main_language = AppLanguage::Arb;
  Commons::UpdateLanguageNumbers();
  AppSettings::UIElemntsLanguageFlipped = true;
  open_reminder(2);
  TwoInputDialogue* d = shown();
  ASSERT_NE(d, nullptr);
  auto* heading = find_element("container/Heading/Title")->get_component<ArabicText>();
  ASSERT_NE(heading, nullptr);
  // The heading is an ArabicText, whose text field keeps the raw words, while the button label
  // below is compared with words already shaped by arabn.
  EXPECT_EQ(heading->text, "سجل تنبيه");
  EXPECT_EQ(text("container/Add/Label"), ArabicText::arabn("أضف"));
  EXPECT_EQ(child_text(d->Title, 0), ArabicText::arabn("أدخل عنوان"));
  EXPECT_EQ(field("container/Title input"), "");
  // In Arabic child 1 of the field is switched off and child 2 is on. Both are taken by position,
  // so reordering them in the scene breaks this check.
  EXPECT_FALSE(d->Title->object().child(1)->active_self());
  EXPECT_TRUE(d->Title->object().child(2)->active_self());

  const std::string raw = "موعد القمر";
  type_text("container/Title input", raw);
  type_text("container/Text input", "انظر");
  EXPECT_EQ(text("container/Title input/ar title"), ArabicText::arabn(raw));
  // Guards the comparison above: if arabn gave its input back unchanged, that one would pass
  // without any shaping.
  EXPECT_NE(ArabicText::arabn(raw), raw);
  EXPECT_EQ(text("container/Text input/ar text"), ArabicText::arabn("انظر"));
  tap_element("container/Add");
  run_until_closed();
  const auto pending = ReminderStore(ReminderStore::default_path()).pending();
  ASSERT_EQ(pending.size(), 1u);
  // Shaping is for display only; the store gets the letters as typed.
  EXPECT_EQ(pending[0].title, raw);
  EXPECT_EQ(pending[0].text, "انظر");
}

TEST_F(TwoInputDialogueTest, TypedCoordinatesPinTheObserverOrAreRefusedKeepingThePlace) {
  struct Case {
    const char* lat;
    const char* lon;
    double want_lat, want_lon;
    bool refused;
  };
  const double here_lat = 24.7136, here_lon = 46.6753;
  // A zero is moved to 0.1 on either axis, and 190 becomes 190 - 360 = -170. Exactly -90 is
  // accepted while -90.5 is refused. A refusal drops the pair as a whole: with 91 and 0 the
  // longitude stays 46.6753 too. With no number for the latitude, only the longitude changes.
  const Case cases[] = {
      {"21.42", "39.83", 21.42, 39.83, false},
      {"\u0662\u0661\u066b\u0664\u0662", "\u0663\u0669\u066b\u0668\u0663", 21.42, 39.83, false},
      {"abc", "10", here_lat, 10, false},  // no number (the field takes no letters): kept
      {"0", "0", 0.1, 0.1, false},
      {"10", "190", 10, -170, false},  // a longitude wraps
      {"-90", "-180", -90, -180, false},
      {"91", "0", here_lat, here_lon, true},
      {"-90.5", "20", here_lat, here_lon, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lat) + ", " + c.lon);
    // Every case starts from the same saved place, so the bytes read next are a fair baseline
    // whatever the case before it saved.
    pin(static_cast<float>(here_lat), static_cast<float>(here_lon));
    AppData::SaveData();
    const std::string saved = file_bytes(AppData::kFileName);
    toasts.clear();
    open_coordinates();
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(text("container/Heading/Title"), "Select Coordinate");
    // The fields show two decimals, but a kept place must keep its full value: 24.71 would miss
    // 24.7136 by 0.0036, far over the 1e-4 allowed below.
    EXPECT_EQ(field("container/Title input"), "24.71");
    EXPECT_EQ(field("container/Text input"), "46.68");
    retype("container/Title input", c.lat);
    retype("container/Text input", c.lon);
    tap_element("container/Add");
    // A fixed number of frames instead of waiting for the dialog to close, because a refused entry
    // leaves it open.
    frames(2);
    EXPECT_NEAR(AppData::Lat, c.want_lat, 1e-4);
    EXPECT_NEAR(AppData::Lon, c.want_lon, 1e-4);
    EXPECT_NEAR(CelestialBodies::Latitude, c.want_lat, 1e-4);
    if (c.refused) {
      EXPECT_EQ(file_bytes(AppData::kFileName), saved);
      ASSERT_EQ(toasts.size(), 1u);
      EXPECT_NE(toasts[0].find("is outside -90 to 90: the place is kept"), std::string::npos);
      EXPECT_NE(shown(), nullptr);  // left open for a correction
      // A refused dialog has to be closed by hand, or the wait below would not end as expected and
      // the next case would start with it still open.
      tap_element("container/CloseBtn");
    } else {
      EXPECT_TRUE(toasts.empty());
      // Holds for the case without a latitude as well, since its new longitude alone changes the
      // file.
      EXPECT_NE(file_bytes(AppData::kFileName), saved);
    }
    run_until_closed();
    EXPECT_EQ(shown(), nullptr);
  }
}

TEST_F(TwoInputDialogueTest, TheArabicCoordinateFormShowsTheDegreesShaped) {
  Commons::main_language = AppLanguage::Arb;
  Commons::UpdateLanguageNumbers();
  AppSettings::UIElemntsLanguageFlipped = true;
  open_coordinates();
  TwoInputDialogue* d = shown();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(find_element("container/Heading/Title")->get_component<ArabicText>()->text,
            "حدد الإحداثيات");
  EXPECT_EQ(text("container/Date Line/Date"), ArabicText::arabn("حدد خط الطول و العرض"));
  EXPECT_EQ(text("container/Add/Label"), ArabicText::arabn("اختار"));
  EXPECT_EQ(text("container/Title input/ar title"),
            ArabicText::ArabicDegree(CelestialBodies::Latitude));
  EXPECT_EQ(text("container/Text input/ar text"),
            ArabicText::ArabicDegree(CelestialBodies::Longitude));
  // The Arabic digits three and zero: the display shows them shaped, and confirming saves them as
  // the number 30.
  type_text("container/Title input", "\u0663\u0660");
  EXPECT_EQ(text("container/Title input/ar title"), ArabicText::arabn("\u0663\u0660"));
  tap_element("container/Add");
  frames(2);
  EXPECT_NEAR(AppData::Lat, 30, 1e-4);
}

}  // namespace
}  // namespace qv::test
