// The settings panel in the main scene: opened with the settings button, its toggles and buttons
// pressed as a person presses them, and what reaches QorS.sdat.
#include "shell/lifecycle/setting_panel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "map/touch_control.h"
#include "shell/app_data.h"
#include "shell/app_settings.h"
#include "shell/commons.h"
#include "tests/ui/controls_fixture.h"
#include "time/time_date.h"
#include "time/tz_data.h"
#include "ui/text/arabic_text.h"
#include "ui/window_overlay_controller.h"

namespace qv::test {
namespace {

using engine::DateTime;
using engine::DateTimeKind;

// The settings file's bytes, read with our own offsets (little-endian).
std::vector<uint8_t> settings_file() {
  std::ifstream in(
      std::filesystem::path(engine::Application::persistent_data_path()) / AppData::kFileName,
      std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
int32_t int_at(const std::vector<uint8_t>& b, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i)
    v |= static_cast<uint32_t>(b.at(at + i)) << (8 * i);
  return static_cast<int32_t>(v);
}

class SettingsPanelTest : public ControlsTest {
 protected:
  SettingsPanelTest() {
    // A device in UTC+3 (no daylight saving).
    DateTime::set_device_zone("Asia/Riyadh");
    log_before_ = engine::Log::set_sink(
        [this](engine::Log::Level, std::string_view line) { log.emplace_back(line); });
  }
  ~SettingsPanelTest() override {
    world.reset();
    engine::Log::set_sink(log_before_);
    engine::Application::set_url_handler({});
    DateTime::set_device_zone("UTC");
  }

  // The settings button pressed, and the panel shown with its fields filled.
  SettingPanel* open() {
    press("Setting Button");
    frames(30);
    if (WindowOverlayController::WindowsOverlaysQueue.empty()) {
      ADD_FAILURE() << "the settings button queued no window";
      return nullptr;
    }
    auto* panel =
        WindowOverlayController::WindowsOverlaysQueue.front()->get_component<SettingPanel>();
    EXPECT_NE(panel, nullptr);
    EXPECT_TRUE(WindowOverlayController::IsActive);
    return panel;
  }
  void close() {
    tap_element("Panel/Close");
    for (int i = 0; i < 120 && WindowOverlayController::IsActive; ++i)
      frame();
    frame();
  }
  // A toggle switched on as its click does (those below the scroll view's fold too).
  void choose(const std::string& path) {
    engine::Object* o = find_element(path);
    ASSERT_NE(o, nullptr) << path;
    o->get_component<engine::Toggle>()->set_is_on(true);
    frame();
  }
  std::string text_of(const std::string& path) {
    engine::Object* o = find_element(path);
    return o ? o->get_component<engine::Text>()->text : "<none>";
  }
  // Day, month, year, hour, minute as the clock fields show them.
  std::vector<std::string> fields() {
    std::vector<std::string> out;
    for (const char* unit : {"1", "2", "3", "5", "4"})
      out.push_back(text_of(std::string("Clock/") + unit + "/Number"));
    return out;
  }
  size_t lines_with(const std::string& text) const {
    size_t n = 0;
    for (const std::string& line : log)
      n += line.find(text) != std::string::npos;
    return n;
  }

  std::vector<std::string> log;

 private:
  engine::Log::Sink log_before_;
};

// Each toggle writes its field, and the file has it once the panel has closed.
TEST_F(SettingsPanelTest, EachToggleReachesTheFileWhenThePanelCloses) {
  struct Case {
    const char* toggle;
    int32_t* field;
    int32_t before, after;
    size_t offset;
  };
  const Case cases[] = {
      {"Time Format/24-hour", &AppData::_12HTimeFormat, 0, 1, 32},
      {"Time Format/12-hour", &AppData::_12HTimeFormat, 1, 0, 32},
      {"Time Zone/UTC", &AppData::TimeZone, 0, 1, 36},
      {"Time Zone/Pinned place", &AppData::TimeZone, 0, 2, 36},
      {"Time Zone/Local", &AppData::TimeZone, 2, 0, 36},
      {"Map/Map 2", &AppData::Map, 0, 1, 80},
      {"Map/Map 1", &AppData::Map, 1, 0, 80},
      {"Moon Resolution/High", &AppData::MoonResOptions, 0, 1, 84},
      {"Moon Resolution/Standard", &AppData::MoonResOptions, 1, 0, 84},
      {"Date Order/Month first", &AppData::DateDisplayFormat, 1, 0, 108},
      {"Date Order/Day first", &AppData::DateDisplayFormat, 0, 1, 108},
      {"Screen/Whole screen", &AppData::SAFE_AREA, 0, 1, 120},
      {"Screen/Safe area", &AppData::SAFE_AREA, 1, 0, 120},
      {"Calendar/Hijri", &AppData::calendar, 0, 1, 128},
      {"Calendar/Gregorian", &AppData::calendar, 1, 0, 128},
  };
  load();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toggle);
    *c.field = c.before;
    ASSERT_TRUE(AppData::SaveData());
    ASSERT_NE(open(), nullptr);
    // The panel opens showing the setting as it stands.
    EXPECT_FALSE(find_element(c.toggle)->get_component<engine::Toggle>()->is_on());
    choose(c.toggle);
    EXPECT_EQ(*c.field, c.after);
    EXPECT_EQ(int_at(settings_file(), c.offset), c.before) << "saved before the panel closed";
    close();
    EXPECT_EQ(int_at(settings_file(), c.offset), c.after);
  }
}

// The scripted change of the must-show: 12-hour time and Hijri dates, closed; the clock's
// readouts follow at once.
TEST_F(SettingsPanelTest, TwelveHourTimeAndHijriDatesReachTheFileAndTheReadouts) {
  AppData::_12HTimeFormat = 1;
  AppData::calendar = 0;
  load();
  open();
  tap_element("Time Format/12-hour");
  tap_element("Calendar/Hijri");
  close();
  const std::vector<uint8_t> file = settings_file();
  EXPECT_EQ(int_at(file, 32), 0);
  EXPECT_EQ(int_at(file, 128), 1);
  frame();
  // 1 March 2024, 15:00 in Riyadh: 21 Shaban 1445.
  EXPECT_EQ(TimeDate::TimePieces(TimeDate::ModifiedDateTime),
            (std::vector<std::string>{"03", ":", "00", " PM"}));
  ASSERT_NE(TimeDate::Instance, nullptr);
  EXPECT_EQ(TimeDate::Instance->qor_calnedar.type, CalendarType::Hijry);
  EXPECT_EQ(TimeDate::Instance->qor_calnedar.Month, 8);
  EXPECT_EQ(TimeDate::Instance->qor_calnedar.Year, 1445);
}

TEST_F(SettingsPanelTest, TheLocalZoneTextKeepsTheSignOfEveryOffset) {
  const struct {
    double hours;
    const char* text;
  } cases[] = {
      {3, "UTC+3:0"},       {3.25, "UTC+3:15"},    {5.75, "UTC+5:45"}, {-3.5, "UTC-3:30"},
      {-0.25, "UTC-0:15"},  {-0.75, "UTC-0:45"},   {0.25, "UTC+0:15"}, {0, "UTC0:0"},
      {26.75, "UTC+26:45"}, {-26.75, "UTC-26:45"}, {-12, "UTC-12:0"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SettingPanel::LocalZoneText(c.hours), c.text) << c.hours;
}

// On a device in UTC+3 the custom hours step by quarter hours and stop before the offset reaches
// 27 hours either way: +23.75 and −29.75.
TEST_F(SettingsPanelTest, CustomZoneStepsInQuarterHoursWithinTheLimits) {
  load();
  SettingPanel* panel = open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(text_of("Zone/TimeX_B"), "UTC+3:0");
  EXPECT_EQ(text_of("Zone/LocalTimeZ"), "Local");

  tap_element("Zone/Zone Plus");
  EXPECT_EQ(AppData::AddedCustomTimeZoneHoures, 0.25f);
  EXPECT_EQ(text_of("Zone/TimeX_B"), "UTC+3:15");
  EXPECT_EQ(text_of("Zone/LocalTimeZ"), "Custom");
  frames(2);
  // The fields show the display zone's time: 15:15 in Riyadh at 12:00 UTC.
  EXPECT_EQ(fields(), (std::vector<std::string>{"1", "3", "2024", "15", "15"}));

  for (int i = 0; i < 200; ++i)
    panel->TimeZoneCustom(1);
  EXPECT_EQ(AppData::AddedCustomTimeZoneHoures, 23.75f);
  EXPECT_EQ(text_of("Zone/TimeX_B"), "UTC+26:45");
  for (int i = 0; i < 400; ++i)
    panel->TimeZoneCustom(-1);
  EXPECT_EQ(AppData::AddedCustomTimeZoneHoures, -29.75f);
  EXPECT_EQ(text_of("Zone/TimeX_B"), "UTC-26:45");
  // Back to 3.25 hours west of the device: the offset is a quarter hour west of UTC.
  for (int i = 0; i < 106; ++i)
    panel->TimeZoneCustom(1);
  EXPECT_EQ(AppData::AddedCustomTimeZoneHoures, -3.25f);
  EXPECT_EQ(text_of("Zone/TimeX_B"), "UTC-0:15");
  close();
  EXPECT_EQ(AppData::AddedCustomTimeZoneHoures, -3.25f);
}

// A step is the calendar's own: a month from 31 January ends in February, and a month back from
// 1 March is 1 February (not the length of the month ahead).
TEST_F(SettingsPanelTest, AStepIsTheLengthOfTheCalendarUnitInItsDirection) {
  const struct {
    DateTime from;
    int32_t unit;
    bool forward;
    double days;
  } cases[] = {
      {{2024, 1, 31, 10}, SettingPanel::kMonth, true, 29},
      {{2023, 1, 31, 10}, SettingPanel::kMonth, true, 28},
      {{2024, 3, 1, 10}, SettingPanel::kMonth, false, -29},
      {{2023, 3, 1, 10}, SettingPanel::kMonth, false, -28},
      {{2024, 3, 31, 10}, SettingPanel::kMonth, false, -31},
      {{2024, 2, 29, 10}, SettingPanel::kYear, true, 365},
      {{2024, 3, 1, 10}, SettingPanel::kYear, false, -366},
      {{2024, 3, 1, 10}, SettingPanel::kDay, false, -1},
      {{2024, 3, 1, 10}, SettingPanel::kHour, true, 1.0 / 24},
      {{2024, 3, 1, 10}, SettingPanel::kMinute, false, -1.0 / 1440},
      {{9999, 12, 31, 10}, SettingPanel::kDay, true, 0},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(SettingPanel::StepHours(c.from, c.unit, c.forward), c.days * 24, 1e-6)
        << c.from.iso_string() << " unit " << c.unit << (c.forward ? " +" : " -");
}

// The buttons: the month field chosen, then "-" and "+" move the correction by calendar months
// of the shown date, and the fields follow.
TEST_F(SettingsPanelTest, TheClockCorrectionStepsByTheChosenUnit) {
  // 1 March 2024 15:00 in Riyadh, shown in UTC: 12:00.
  AppData::TimeZone = 1;
  load();
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(fields(), (std::vector<std::string>{"1", "3", "2024", "12", "0"}));
  EXPECT_EQ(find_element("Clock/5/Highlight")->get_component<engine::Image>()->colour.a, 0.5f);

  tap_element("Clock/2");
  EXPECT_EQ(find_element("Clock/5/Highlight")->get_component<engine::Image>()->colour.a, 0.0f);
  EXPECT_EQ(find_element("Clock/2/Highlight")->get_component<engine::Image>()->colour.a, 0.5f);
  tap_element("Clock Steps/-");
  frames(2);
  EXPECT_EQ(fields(), (std::vector<std::string>{"1", "2", "2024", "12", "0"}));
  EXPECT_DOUBLE_EQ(AppData::TotalHoursTimeSetup, -29 * 24.0);
  EXPECT_DOUBLE_EQ(TimeDate::Instance->TimeSetUp, -29 * 24.0);
  tap_element("Clock Steps/-");
  frames(2);
  EXPECT_EQ(fields(), (std::vector<std::string>{"1", "1", "2024", "12", "0"}));
  EXPECT_DOUBLE_EQ(AppData::TotalHoursTimeSetup, -60 * 24.0);

  tap_element("Clock/1");
  for (int i = 0; i < 30; ++i)
    tap_element("Clock Steps/+");
  frames(2);
  EXPECT_EQ(fields(), (std::vector<std::string>{"31", "1", "2024", "12", "0"}));
  tap_element("Clock/2");
  tap_element("Clock Steps/+");
  frames(2);
  EXPECT_EQ(fields(), (std::vector<std::string>{"29", "2", "2024", "12", "0"}));
  EXPECT_DOUBLE_EQ(AppData::TotalHoursTimeSetup, -1 * 24.0);
  close();
  EXPECT_DOUBLE_EQ(AppData::TotalHoursTimeSetup, -24.0);
}

// Near the calendar's end a step that the device's zone would carry past year 9999 is refused: the
// clock could not show the corrected present.
TEST_F(SettingsPanelTest, AStepPastTheCalendarsEndIsRefused) {
  // Shown in UTC: 30 December 9999, 22:00; in Riyadh already 31 December, 01:00.
  AppData::TimeZone = 1;
  const double to_the_end = (DateTime(9999, 12, 30, 22, 0, 0, 0, DateTimeKind::Utc) -
                             DateTime(kStartTicks, DateTimeKind::Utc))
                                .total_hours();
  AppData::TotalHoursTimeSetup = to_the_end;
  load();
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(fields(), (std::vector<std::string>{"30", "12", "9999", "22", "0"}));
  tap_element("Clock/1");
  tap_element("Clock Steps/+");
  frames(3);
  EXPECT_DOUBLE_EQ(AppData::TotalHoursTimeSetup, to_the_end);
  EXPECT_EQ(fields(), (std::vector<std::string>{"30", "12", "9999", "22", "0"}));
  tap_element("Clock Steps/-");
  frames(2);
  EXPECT_EQ(fields(), (std::vector<std::string>{"29", "12", "9999", "22", "0"}));
}

// Restoring the defaults keeps the language and the calendar, gives the 24-hour clock and the
// month-first order, and the file holds every restored option at once.
TEST_F(SettingsPanelTest, RestoreDefaultsKeepsLanguageAndCalendarAndSavesAllOfIt) {
  AppData::language = 1;
  AppData::calendar = 1;
  AppData::_12HTimeFormat = 0;
  AppData::DateDisplayFormat = 1;
  AppData::TimeZone = 2;
  AppData::Map = 1;
  AppData::MoonResOptions = 1;
  AppData::SAFE_AREA = 1;
  AppData::AddedCustomTimeZoneHoures = 2.5f;
  AppData::TotalHoursTimeSetup = 48;
  AppData::SaveData();
  load();
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(text_of("Zone/LocalTimeZ"), "Custom");
  EXPECT_EQ(text_of("Zone/TimeX_B"), "UTC+5:30");

  find_element("Restore defaults")->get_component<engine::Button>()->on_click.invoke();
  EXPECT_EQ(lines_with("Default setting restored"), 1u);
  const std::vector<uint8_t> file = settings_file();
  EXPECT_EQ(int_at(file, 32), 1) << "24-hour clock";
  EXPECT_EQ(int_at(file, 36), 0) << "local zone";
  EXPECT_EQ(int_at(file, 80), 0) << "first map";
  EXPECT_EQ(int_at(file, 84), 0) << "Moon resolution";
  EXPECT_EQ(int_at(file, 104), 0) << "custom hours";
  EXPECT_EQ(int_at(file, 108), 0) << "month first";
  EXPECT_EQ(int_at(file, 112), 0) << "clock correction (low half)";
  EXPECT_EQ(int_at(file, 116), 0) << "clock correction (high half)";
  EXPECT_EQ(int_at(file, 120), 0) << "safe area";
  EXPECT_EQ(int_at(file, 124), 1) << "language kept";
  EXPECT_EQ(int_at(file, 128), 1) << "calendar kept";
  EXPECT_DOUBLE_EQ(TimeDate::Instance->TimeSetUp, 0);
  EXPECT_EQ(text_of("Zone/TimeX_B"), "UTC+3:0");
  EXPECT_EQ(text_of("Zone/LocalTimeZ"), "Local");
  frame();
  for (const char* on :
       {"Time Format/24-hour", "Date Order/Month first", "Time Zone/Local", "Calendar/Hijri"})
    EXPECT_TRUE(find_element(on)->get_component<engine::Toggle>()->is_on()) << on;
  EXPECT_TRUE(WindowOverlayController::IsActive);
}

// Asking for the interface's own language leaves the panel open; asking for the other one
// switches the interface, keeps the choice and closes the panel.
TEST_F(SettingsPanelTest, OnlyTheOtherLanguageSwitchesAndClosesThePanel) {
  const struct {
    bool arabic_first;
    const char* toggle;
    bool switches;
    int32_t language_after;
  } cases[] = {
      {false, "Language/English", false, 1},
      {false, "Language/Arabic", true, 0},
      {true, "Language/Arabic", false, 0},
      {true, "Language/English", true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.toggle);
    SCOPED_TRACE(c.arabic_first ? "from Arabic" : "from English");
    world.reset();
    UiState::Reset();
    world = std::make_unique<engine::World>(clock);
    AppData::language = c.arabic_first ? 0 : 1;
    AppData::SaveData();
    load();
    if (c.arabic_first) AppSettings::SwitchUIForLanguage();
    SettingPanel* panel = open();
    ASSERT_NE(panel, nullptr);
    panel->ChangeLanguage(std::string(c.toggle) == "Language/English" ? 1 : 0);
    frames(60);
    EXPECT_EQ(WindowOverlayController::IsActive, !c.switches);
    EXPECT_EQ(AppSettings::UIElemntsLanguageFlipped, c.arabic_first != c.switches);
    EXPECT_EQ(AppData::language, c.language_after);
    EXPECT_EQ(int_at(settings_file(), 124), c.language_after);
  }
}

// In Arabic the zone's words and the fields' numbers are Arabic.
TEST_F(SettingsPanelTest, TheArabicPanelShowsArabicZoneWordsAndDigits) {
  AppData::language = 0;
  load();
  AppSettings::SwitchUIForLanguage();
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(text_of("Zone/LocalTimeZ"), ArabicText::arabn("محلي"));
  EXPECT_EQ(text_of("Clock/3/Number"), ArabicText::arabn("2024"));
  EXPECT_NE(text_of("Clock/3/Number"), "2024");
  const std::string arabic_zone = tzData::ArabicName();
  ASSERT_FALSE(arabic_zone.empty()) << tzData::Current_TimeZoneName;
  EXPECT_EQ(text_of("Pinned Zone/TimeZonText"), ArabicText::arabn(arabic_zone));
}

// The pages open in the browser; closing the panel holds the map's rotation for 0.2 s.
TEST_F(SettingsPanelTest, LinksOpenTheirPagesAndClosingHoldsTheMapStill) {
  std::vector<std::string> opened;
  engine::Application::set_url_handler([&](const std::string& url) { opened.push_back(url); });
  load();
  SettingPanel* panel = open();
  ASSERT_NE(panel, nullptr);
  for (const char* link : {"Twitter", "Contact", "Privacy policy", "Website"})
    find_element(link)->get_component<engine::Button>()->on_click.invoke();
  EXPECT_EQ(opened,
            (std::vector<std::string>{SettingPanel::TwitterUrl, SettingPanel::ContactUrl,
                                      AppSettings::PrivacyPolicyUrl, SettingPanel::WebsiteUrl}));
  EXPECT_TRUE(AppSettings::LayoutMenuIsShowing);

  tap_element("Panel/Close");
  ASSERT_NE(TouchControl::Instance, nullptr);
  EXPECT_TRUE(TouchControl::Instance->DisableTouchRotate);
  frames(18);
  EXPECT_FALSE(TouchControl::Instance->DisableTouchRotate);
  frames(60);
  EXPECT_FALSE(WindowOverlayController::IsActive);
  EXPECT_FALSE(AppSettings::LayoutMenuIsShowing);
}

}  // namespace
}  // namespace qv::test
