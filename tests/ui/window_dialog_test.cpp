// The dialog windows as a person uses them: the time picker's steps, typed dates and its jump in
// each of the clock's zones; the flags a dialog sets while open and undoes when it is gone; the
// location plea; a queued dialog keeping the type it was queued as.
#include "ui/window_dialog.h"

#include <gtest/gtest.h>

#include "engine/core/object_ref.h"
#include "engine/ui/rect_transform.h"
#include "platform/native_side/fake_native_side.h"
#include "shell/app_settings.h"
#include "shell/button_switches.h"
#include "shell/commons.h"
#include "shell/shell_link.h"
#include "tests/ui/dialog_fixture.h"
#include "time/tz_data.h"
#include "ui/text/arabic_text.h"

namespace qv::test {
namespace {

using engine::DateTime;
using engine::Key;
using engine::Object;

class TimePickerTest : public DialogTest {
 protected:
  TimePickerTest() { AppData::TimeZone = 1; }  // the clock shows UTC
  std::string fields() {
    return field("years") + "-" + field("Months") + "-" + field("Days") + " " + field("hour") +
           ":" + field("Min") + ":" + field("sec");
  }
  void type_field(const char* name, const std::string& value) {
    Object* f = find_element(name);
    f->get_component<engine::InputField>()->set_text_without_notify("");
    type_text(name, value);
    press_key(Key::Return);
  }
};

// Calendar steps from the moment shown: the day after 31 January is 1 February, the month after
// it the month's last day, and the steps carry over every unit.
TEST_F(TimePickerTest, StepButtonsMoveByCalendarUnits) {
  struct Case {
    int y, mo, d, h, mi;
    const char* button;
    const char* expect;
  } cases[] = {
      {2024, 1, 31, 10, 0, "Day row/Stepper/Plus", "2024-2-1 10:0:"},
      {2024, 1, 31, 10, 0, "Month row/Stepper/Plus", "2024-2-29 10:0:"},
      {2023, 1, 31, 10, 0, "Month row/Stepper/Plus", "2023-2-28 10:0:"},
      {2024, 3, 1, 0, 0, "Day row/Stepper/Minus", "2024-2-29 0:0:"},
      {2023, 12, 31, 23, 59, "Minute row/Stepper/Plus", "2024-1-1 0:0:"},
      {2024, 3, 31, 12, 0, "Year row/Stepper/Minus", "2023-3-31 12:0:"},
      {2024, 2, 29, 12, 0, "Year row/Stepper/Plus", "2025-2-28 12:0:"},
  };
  for (const Case& c : cases) {
    clock_at(c.y, c.mo, c.d, c.h, c.mi);
    open(WindowDialogType::ChooseTime);
    tap_element(c.button);
    EXPECT_THAT(fields(), ::testing::StartsWith(c.expect))
        << c.button << " from " << c.y << "-" << c.mo << "-" << c.d;
    press_key(Key::Escape);
    run_until_closed();
  }
}

// Typed dates: a valid one becomes the moment shown; one that does not exist, or a step past the
// calendar's first or last year, changes nothing.
TEST_F(TimePickerTest, TypedDatesAndTheCalendarsEnds) {
  clock_at(2024, 4, 10, 8, 30);
  open(WindowDialogType::ChooseTime);
  EXPECT_EQ(text("result date"), "10/4/2024    08:30 AM");

  type_field("Days", "31");  // 31 April
  EXPECT_EQ(field("Days"), "31") << "the field keeps what was typed";
  EXPECT_EQ(text("result date"), "10/4/2024    08:30 AM");
  EXPECT_EQ(WindowDialog::Temp_dt.day(), 10);

  type_field("Days", "30");
  EXPECT_EQ(text("result date"), "30/4/2024    08:30 AM");

  type_field("years", "1");
  type_field("Months", "1");
  type_field("Days", "1");
  tap_element("Day row/Stepper/Minus");
  EXPECT_EQ(text("result date"), "1/1/1    08:30 AM");
  tap_element("Hour row/Stepper/Plus");
  EXPECT_EQ(text("result date"), "1/1/1    09:30 AM");

  type_field("years", "9999");
  type_field("Months", "12");
  type_field("Days", "31");
  type_field("hour", "23");
  tap_element("Hour row/Stepper/Plus");
  tap_element("Year row/Stepper/Plus");
  EXPECT_EQ(fields(), "9999-12-31 23:30:0");
}

// Go jumps the clock to the typed moment in the zone the clock shows, and closes the window.
TEST_F(TimePickerTest, GoJumpsTheClockInTheDisplayedZone) {
  engine::DateTime::set_device_zone("Asia/Tokyo");  // UTC+9
  pin(21.4225f, 39.8262f);                          // Asia/Riyadh, UTC+3
  struct Case {
    int zone_setting;
    int utc_hour;
  } cases[] = {{0, 3}, {1, 12}, {2, 9}};
  for (const Case& c : cases) {
    AppData::TimeZone = c.zone_setting;
    open(WindowDialogType::ChooseTime);
    type_field("years", "2024");
    type_field("Months", "6");
    type_field("Days", "1");
    type_field("hour", "12");
    type_field("Min", "0");
    type_field("sec", "0");
    tap_element("Go");
    run_until_closed();
    const DateTime& u = TimeDate::UniversalDateTime;
    EXPECT_EQ(u.year() * 10000 + u.month() * 100 + u.day(), 20240601) << c.zone_setting;
    EXPECT_EQ(u.hour(), c.utc_hour) << "zone setting " << c.zone_setting;
    EXPECT_EQ(u.minute(), 0);
  }
}

// A date that does not exist brings the clock back to the present and leaves the window open.
TEST_F(TimePickerTest, GoWithADateThatDoesNotExistReturnsToThePresent) {
  clock_at(2030, 1, 1, 0, 0);
  open(WindowDialogType::ChooseTime);
  type_field("Months", "2");
  type_field("Days", "30");
  tap_element("Go");
  frames(60);
  EXPECT_TRUE(WindowOverlayController::IsActive);
  EXPECT_EQ(TimeDate::EngineOffsetHours, 0);
  EXPECT_EQ(TimeDate::UniversalDateTime.year(), 2024);

  type_field("sec", "");
  tap_element("Go");
  frames(10);
  EXPECT_TRUE(WindowOverlayController::IsActive);
}

// In Arabic the captions and the steppers swap sides, the captions in Arabic, while each minus
// button still lies left of its stepper and steps back.
TEST_F(TimePickerTest, TheArabicLayoutMirrorsTheRowsButNotTheSteps) {
  AppSettings::UIElemntsLanguageFlipped = true;
  clock_at(2024, 4, 10, 8, 30);
  open(WindowDialogType::ChooseTime);
  EXPECT_EQ(text("Year row/Caption/Label"), ArabicText::arabn("السنة"));
  auto x = [&](const char* path) {
    return find_element(path)->get_component<engine::RectTransform>()->anchored_position.x;
  };
  EXPECT_GT(x("Year row/Caption"), 0);
  EXPECT_LT(x("Year row/Stepper"), 0);
  EXPECT_LT(x("Year row/Stepper/Minus"), 0);
  tap_element("Year row/Stepper/Minus");
  EXPECT_EQ(field("years"), "2023");
}

class DialogFlagsTest : public DialogTest {};

// Open: the map ignores touches, the buttons that honour DontDisturb rest, the side buttons hide.
// All of it stays during the fade-out and is undone once the window is gone (the side buttons
// stay hidden while the location picker is open).
TEST_F(DialogFlagsTest, ADialogSetsItsFlagsUntilItsWindowIsGone) {
  Object* side = Object::create("Side Button");
  AppSettings::SideButtons = {side};
  for (int picker : {0, 1}) {
    ButtonSwitches::NavigFact = picker;
    WindowDialog::OpenAlert("Low battery", "The compass needs calibrating.");
    frames(60);
    EXPECT_EQ(text("title-w"), "Low battery");
    EXPECT_EQ(text("messege-w"), "The compass needs calibrating.");
    EXPECT_TRUE(AppSettings::LayoutMenuIsShowing);
    EXPECT_TRUE(Commons::DisableAllTouchControl);
    EXPECT_TRUE(Commons::DontDisturb);
    EXPECT_FALSE(side->active_self());

    press_key(Key::Escape);  // the back key closes it
    EXPECT_TRUE(Commons::DontDisturb) << "still set while it fades out";
    EXPECT_TRUE(AppSettings::LayoutMenuIsShowing);
    run_until_closed();
    EXPECT_FALSE(AppSettings::LayoutMenuIsShowing);
    EXPECT_FALSE(Commons::DisableAllTouchControl);
    EXPECT_FALSE(Commons::DontDisturb);
    EXPECT_EQ(side->active_self(), picker == 0) << "location picker " << picker;
  }
}

// The type is the one set when the window was queued, whatever an opener sets after it.
TEST_F(DialogFlagsTest, AQueuedDialogKeepsTheTypeItWasQueuedAs) {
  open(WindowDialogType::ChooseTime);
  WindowDialog::OpenAlert("Saved", "The reminder is set.");
  WindowDialog::WindowType = WindowDialogType::ChooseTime;  // another opener, later
  tap_element("Panel/Close");
  run_until_closed();
  frames(3);
  EXPECT_EQ(text("title-w"), "Saved");
  EXPECT_EQ(text("messege-w"), "The reminder is set.");
}

// OK opens the system's location settings; with the location picker or compass mode on it also
// runs locate-me again, a second later.
TEST_F(DialogFlagsTest, ThePleasOkOpensTheLocationSettings) {
  struct Link : ShellLink {
    int locate = 0;
    void LocateMeFunction() override { ++locate; }
  } link;
  platform::FakeNativeSide fake;
  platform::NativeSide* before = platform::NativeSide::install(&fake);
  ShellLink::install(&link);
  for (int compass : {1, 0}) {
    ButtonSwitches::CompassFactor = compass;
    fake.calls.clear();
    link.locate = 0;
    open(WindowDialogType::OkCancelPlea);
    tap_element("Location Plea:0/Panel/OK");
    run_until_closed();
    frames(70);
    ASSERT_FALSE(fake.calls.empty());
    EXPECT_EQ(fake.calls.back().method, "showLocationDialog");
    EXPECT_EQ(link.locate, compass == 0 ? 1 : 0) << "compass " << compass;
  }
  open(WindowDialogType::OkCancelPlea);
  fake.calls.clear();
  tap_element("Location Plea:0/Panel/Cancel");
  run_until_closed();
  EXPECT_TRUE(fake.calls.empty());
  ShellLink::install(nullptr);
  platform::NativeSide::install(before);
}

}  // namespace
}  // namespace qv::test
