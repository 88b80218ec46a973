/*
 * Drives the clock component in a small scene on a manual device clock and checks what it
 * publishes: the moment in UTC and local time, the Julian Day, the display texts and the events it
 * raises. Most tests change static settings or ask for a jump, then run a frame, which recomputes
 * the static results that the assertions read. Settings and results outlive a test, so the fixture
 * starts by resetting the clock state and display settings, and tests that add an event listener
 * remove it again. The helpers that build texts and dates are called directly, without a frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "shell/app_data.h"
#include "shell/app_events.h"
#include "shell/app_settings.h"
#include "shell/commons.h"
#include "tests/support/scene_test.h"
#include "time/clock_map_link.h"
#include "time/time_date.h"
#include "time/time_state.h"
#include "time/tz_data.h"
#include "ui/text/static_text_builder.h"

namespace qv::test {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::Object;
using ::testing::ElementsAre;

constexpr auto kUtc = DateTimeKind::Utc;

// The listener is a plain function with no state of its own, so the count lives here and a test
// sets it to zero before listening.
int skipped = 0;
void count_skip() {
  ++skipped;
}

// The map as the clock sees it: what it was asked to do, and a Sun marker speed to report.
struct FakeMap : ClockMapLink {
  int touch_resets = 0, recentres = 0;
  float sun_speed = 0;
  void ResetTouch() override { ++touch_resets; }
  void RecentreView() override { ++recentres; }
  float SunMarkerSpeed() const override { return sun_speed; }
};

// A clock in a scene, on the fixture's device clock (2024-03-01 12:00 UTC) in Riyadh (UTC+3, no
// daylight saving), with the three displays attached and a map behind it.
class TimeDateTest : public SceneTest {
 protected:
  TimeDateTest() {
    TimeState::Reset();
    ClockMapLink::install(&map);
    engine::DateTime::set_device_zone("Asia/Riyadh");
    // 0 selects the twelve-hour text with AM or PM, and 1 the 24-hour text, despite the name.
    AppData::_12HTimeFormat = 0;
    AppData::TimeZone = 0;
    AppData::AddedCustomTimeZoneHoures = 0;
    // 1 puts the day first, 0 the month.
    AppData::DateDisplayFormat = 1;
    AppData::calendar = 0;
    AppData::TotalHoursTimeSetup = 0;
    Object* o = Object::create("Time");
    clock_component = o->add_component<TimeDate>();
    clock_component->timeDisplay =
        Object::create("Time text", o)->add_component<StaticTextBuilder>();
    clock_component->DateDisplay =
        Object::create("Date text", o)->add_component<StaticTextBuilder>();
    // This field holds the object itself, where the other two displays hold the text component, so
    // the builder is added in a separate step.
    clock_component->PhasePercentage = Object::create("Phase", o);
    clock_component->PhasePercentage->add_component<StaticTextBuilder>();
  }
  // Runs after TearDown has destroyed the world, so it touches only static state and not
  // clock_component.
  ~TimeDateTest() override {
    engine::DateTime::set_device_zone("");
    TimeState::Reset();
  }
  const std::vector<std::string>& time_text() const {
    return clock_component->timeDisplay->patched_string;
  }
  const std::vector<std::string>& date_text() const {
    return clock_component->DateDisplay->patched_string;
  }

  FakeMap map;
  // Lives in the world, so it must not be used once TearDown has run.
  TimeDate* clock_component;
};

TEST_F(TimeDateTest, TickMakesTheShownMomentInEveryZone) {
  // A frame of zero length runs the clock without moving it off 12:00:00.
  frame(0);
  EXPECT_EQ(TimeDate::UniversalDateTime, DateTime(2024, 3, 1, 12, 0, 0, 0, kUtc));
  EXPECT_EQ(TimeDate::UniversalDateTime.kind(), kUtc);
  EXPECT_EQ(TimeDate::LocalDateTime, DateTime(2024, 3, 1, 15, 0, 0));
  // Julian Days begin at noon, so 12:00 UTC is a whole number.
  EXPECT_DOUBLE_EQ(TimeDate::JulianTime, 2460371.0);
  EXPECT_GE(TimeDate::GreenwitchSiderealtime, 0);
  EXPECT_LT(TimeDate::GreenwitchSiderealtime, 24);
  // Local display (the default) with the custom hours; then UTC.
  AppData::AddedCustomTimeZoneHoures = 1.5f;
  frame();
  // 12:00 UTC + 3 h for Riyadh + 1.5 custom hours = 16:30.
  EXPECT_THAT(time_text(), ElementsAre("04", ":", "30", " PM"));
  AppData::TimeZone = static_cast<int32_t>(TimeType::UTC);
  AppData::_12HTimeFormat = 1;
  frame();
  // The custom 1.5 h are still set but do not apply to the UTC display.
  EXPECT_THAT(time_text(), ElementsAre("12", ":", "00"));
  EXPECT_THAT(date_text(), ElementsAre("01", "/", "03", "/", "2024"));
  AppData::DateDisplayFormat = 0;
  frame();
  EXPECT_THAT(date_text(), ElementsAre("03", "/", "01", "/", "2024"));
}

TEST_F(TimeDateTest, TwelveHourTextsAndTheirArabicOrder) {
  struct Case {
    int hour;
    std::vector<std::string> english;
  };
  // Hours 0 and 12 both read 12 and differ only in the suffix; minute 7 checks the zero padding.
  const Case cases[] = {
      {0, {"12", ":", "07", " AM"}},
      {12, {"12", ":", "07", " PM"}},
      {13, {"01", ":", "07", " PM"}},
      {23, {"11", ":", "07", " PM"}},
  };
  for (const auto& c : cases) {
    DateTime t(2024, 3, 1, c.hour, 7, 0);
    EXPECT_EQ(TimeDate::TimePieces(t), c.english) << c.hour;
  }
  Commons::main_language = AppLanguage::Arb;
  // The number texts follow the language only after this call, so it is needed again when English
  // is put back.
  Commons::UpdateLanguageNumbers();
  auto arabic = TimeDate::TimePieces(DateTime(2024, 3, 1, 13, 7, 0));
  // In Arabic the PM text moves to the front, which shifts the hour to piece 1 and the minutes to
  // piece 3.
  EXPECT_EQ(arabic[0], Commons::TimeFormat[1]);
  EXPECT_EQ(arabic[1], Commons::Numbers[1]);
  EXPECT_EQ(arabic[3], Commons::Numbers[7]);
  Commons::main_language = AppLanguage::Eng;
  Commons::UpdateLanguageNumbers();
}

TEST_F(TimeDateTest, HijriDatesStartAfterTheTwelfthOfJanuary623) {
  AppData::calendar = static_cast<int32_t>(CalendarType::Hijry);
  QorCalendar before = TimeDate::DisplayedDate(DateTime(623, 1, 12));
  // The setting asks for Hijri, so a caller has to read the type to learn which calendar it was
  // given.
  EXPECT_EQ(before.type, CalendarType::Gregorian);
  EXPECT_EQ(before.Day, 12);
  QorCalendar after = TimeDate::DisplayedDate(DateTime(623, 1, 12, 0, 0, 1));
  EXPECT_EQ(after.type, CalendarType::Hijry);
  // 11 March 2024 is at the very start of Ramadan, so a conversion running a few days behind would
  // give month 8.
  QorCalendar ramadan = TimeDate::DisplayedDate(DateTime(2024, 3, 11, 12, 0, 0));
  EXPECT_EQ(ramadan.type, CalendarType::Hijry);
  EXPECT_EQ(ramadan.Year, 1445);
  EXPECT_EQ(ramadan.Month, 9);
}

TEST_F(TimeDateTest, JulianDayMovesInWholeSecondsAndALongFrameIsASkip) {
  skipped = 0;
  AppEvents::register_TimeSkipped += AppEventListener(&count_skip);
  frame(0.4);
  double jd = TimeDate::JulianTime;
  frame(0.5);  // 0.9 s after the whole second
  EXPECT_EQ(TimeDate::JulianTime, jd);
  frame(0.2);
  // The clock now stands at 1.1 s, one whole second on; the tolerance covers the rounding of a
  // Julian Day held in a double.
  EXPECT_NEAR((TimeDate::JulianTime - jd) * 86400, 1, 1e-4);
  EXPECT_EQ(skipped, 0);
  // The frame after the long one shows that a single skip is not reported twice.
  frame(10.5);
  frame();
  EXPECT_EQ(skipped, 1);
  AppEvents::register_TimeSkipped -= AppEventListener(&count_skip);
}

TEST_F(TimeDateTest, IlluminationPiecesRoundHalvesToEvenButNeverShowTheNextWhole) {
  struct Case {
    float fraction;
    std::vector<std::string> pieces;
  };
  // 49.96 % would round to 50.0, so the decimal is held at 9 and the whole part stays 49.
  const Case cases[] = {
      {0.4996f, {"49", ".", "9", "%"}},
      {1.0f, {"100", ".", "0", "%"}},
      {0.0f, {"00", ".", "0", "%"}},
      {0.1234f, {"12", ".", "3", "%"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TimeDate::PercentagePieces(c.fraction), c.pieces) << c.fraction;
}

TEST_F(TimeDateTest, JumpsLandByTheZoneTheyAreGivenIn) {
  struct Case {
    TimeType type;
    float zone_offset_s;
    double correction_h;
    DateTime expected_utc;
  };
  // 10800 s is 3 h, taken off 12:00 in the first row and ignored in the UTC row. The Local row
  // uses the device zone instead, so its zero offset still gives 09:00.
  const Case cases[] = {
      {TimeType::GeoTimezon, 10800, 0, DateTime(2025, 6, 1, 9, 0, 0, 0, kUtc)},
      {TimeType::UTC, 10800, 0, DateTime(2025, 6, 1, 12, 0, 0, 0, kUtc)},
      {TimeType::Local, 0, 0, DateTime(2025, 6, 1, 9, 0, 0, 0, kUtc)},  // Riyadh 12:00
      // The correction is added on top of the jump.
      {TimeType::UTC, 0, 1, DateTime(2025, 6, 1, 13, 0, 0, 0, kUtc)},
  };
  frame();
  for (const auto& c : cases) {
    tzData::Current_TimeZoneOffset = c.zone_offset_s;
    clock_component->TimeSetUp = c.correction_h;
    TimeDate::EngineOffsetHours = 5;  // a jump starts from the present
    ASSERT_TRUE(TimeDate::ChooseTimeMoveToIt(2025, 6, 1, 12, 0, 0, c.type));
    frame();
    // Ticks are 100 ns, so the division leaves whole seconds. The added half second keeps a result
    // that falls just short of a second, through an offset held in fractional hours, from being
    // cut to the one before.
    EXPECT_EQ(TimeDate::UniversalDateTime.add_seconds(0.5).ticks() / 10'000'000,
              c.expected_utc.ticks() / 10'000'000);
  }
}

// The clock acts on the map only through its link: the view is re-centred once when the clock
// starts, and every jump, possible or not, lets go of the map's gestures.
TEST_F(TimeDateTest, StartRecentresTheMapAndEveryJumpLetsGoOfItsGestures) {
  frames(3);
  EXPECT_EQ(map.recentres, 1);
  EXPECT_EQ(map.touch_resets, 0);
  TimeDate::AddedTime = 7;
  EXPECT_TRUE(TimeDate::ChooseTimeMoveToIt(2025, 6, 1, 12, 0, 0, TimeType::UTC));
  // 2023 has no 29 February; the jump is refused, yet it counts as the second touch reset.
  EXPECT_FALSE(TimeDate::ChooseTimeMoveToIt(2023, 2, 29, 12, 0, 0, TimeType::UTC));
  EXPECT_EQ(map.touch_resets, 2);
  EXPECT_EQ(TimeDate::AddedTime, 0);
}

// A moment the device's zone can still show but the display zone cannot (the calendar ends in
// 9999) brings the clock back to the present instead of ending the frame with an exception.
TEST_F(TimeDateTest, TravelPastTheCalendarInTheDisplayZoneComesBackToThePresent) {
  struct Case {
    int zone_mode;
    float custom_hours;
    float zone_offset_s;
  };
  // Mode 0 adds the custom hours to device time: 22:00 + 5 h is 03:00 in year 10000. In the other
  // case 14 h carry even 19:00 UTC to 09:00 the next day.
  for (const Case& c : {Case{0, 5, 0}, Case{2, 0, 14 * 3600}}) {
    AppData::TimeZone = c.zone_mode;
    AppData::AddedCustomTimeZoneHoures = c.custom_hours;
    tzData::Current_TimeZoneOffset = c.zone_offset_s;
    // 9999-12-31 22:00 in Riyadh: five or fourteen hours more is past the calendar's end.
    TimeDate::EngineOffsetHours =
        (DateTime(9999, 12, 31, 19, 0, 0, 0, kUtc) - DateTime::utc_now()).total_hours();
    EXPECT_NO_THROW(frame()) << c.zone_mode;
    // The same frame that meets the overflow clears the offset and recomputes the moment; no
    // second frame is needed.
    EXPECT_EQ(TimeDate::EngineOffsetHours, 0) << c.zone_mode;
    EXPECT_EQ(TimeDate::UniversalDateTime.year(), 2024) << c.zone_mode;
  }
}

TEST_F(TimeDateTest, AnImpossibleDateDoesNotJumpAndLeavesThePresent) {
  TimeDate::EngineOffsetHours = 30;
  EXPECT_FALSE(TimeDate::ChooseTimeMoveToIt(2023, 2, 29, 12, 0, 0, TimeType::UTC));
  // A refused jump still drops the earlier 30 h of travel.
  EXPECT_EQ(TimeDate::EngineOffsetHours, 0);
  EXPECT_FALSE(TimeDate::ChooseTimeMoveToIt(10000, 1, 1, 0, 0, 0, TimeType::UTC));
  // Out-of-range fields are limited first: month 14 is December.
  EXPECT_TRUE(TimeDate::ChooseTimeMoveToIt(2024, 14, 31, 25, 70, 70, TimeType::UTC));
  // The limited time is 31 December 23:59:59, and a default frame of 1/60 s is too short to carry
  // it into January.
  frame();
  EXPECT_EQ(TimeDate::UniversalDateTime.month(), 12);
  EXPECT_EQ(TimeDate::UniversalDateTime.hour(), 23);
}

TEST_F(TimeDateTest, TheWallpaperClockComputesButNeitherWritesNorRaises) {
  AppSettings::ItIsAwallpaper = true;
  skipped = 0;
  AppEvents::register_TimeSkipped += AppEventListener(&count_skip);
  // Long enough to count as a skip for the ordinary clock, which reports one at 10.5 s, so a zero
  // count shows that the event was held back.
  frame(12);
  double jd = TimeDate::JulianTime;
  frame(1);
  EXPECT_GT(TimeDate::JulianTime, jd);
  EXPECT_TRUE(time_text().empty());
  EXPECT_EQ(skipped, 0);
  AppEvents::register_TimeSkipped -= AppEventListener(&count_skip);
}

TEST_F(TimeDateTest, AFastSunMarkerRaisesTimeChanged) {
  // Static, so that the lambda can use it without a capture; only a lambda without captures turns
  // into the function pointer that + asks for.
  static int changed = 0;
  changed = 0;
  auto count = [] { ++changed; };
  AppEvents::register_OnTime_Changed += AppEventListener(+count);
  frame();
  map.sun_speed = -0.5f;
  frame();
  map.sun_speed = 0.05f;
  frame();
  // Only the -0.5 frame counts: the speed is judged by its size, not its sign, and 0 and 0.05 are
  // too slow.
  EXPECT_EQ(changed, 1);
  AppEvents::register_OnTime_Changed -= AppEventListener(+count);
}

}  // namespace
}  // namespace qv::test
