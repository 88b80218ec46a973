/*
 * Checks the calendar type: its fields and tick counts, arithmetic on dates, refusal of impossible
 * values, and conversion between UTC and local time. The device zone is static state behind the
 * local conversions, so tests that depend on it set it first and it is reset afterwards. Most
 * cases are plain value comparisons without a world. The last test uses the scene fixture instead,
 * because utc_now and now read the clock that fixture supplies.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/date_time.h"
#include "tests/support/scene_test.h"

namespace qv::test {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

constexpr auto kUtc = DateTimeKind::Utc;
constexpr auto kLocal = DateTimeKind::Local;

class DateTimeTest : public ::testing::Test {
 protected:
  // The zone outlives a single test, so without this reset the New York rules would carry over
  // into whichever test runs next. It also runs when an ASSERT has ended the test early.
  void TearDown() override { DateTime::set_device_zone(""); }
};

TEST_F(DateTimeTest, CalendarFieldsAndTicks) {
  DateTime t(2024, 2, 29, 13, 45, 30, 250, kUtc);
  // Ticks count from 1 January of year 1, with 10,000 to the millisecond, so the 250 ms here
  // contribute 2,500,000.
  EXPECT_EQ(t.ticks(), 638448111302500000);
  EXPECT_EQ(t.year(), 2024);
  EXPECT_EQ(t.month(), 2);
  EXPECT_EQ(t.day(), 29);
  EXPECT_EQ(t.hour(), 13);
  EXPECT_EQ(t.minute(), 45);
  EXPECT_EQ(t.second(), 30);
  EXPECT_EQ(t.millisecond(), 250);
  EXPECT_EQ(t.day_of_week(), 4);  // a Thursday
  // 31 days of January plus 29 of February.
  EXPECT_EQ(t.day_of_year(), 60);
  EXPECT_EQ(DateTime(1, 1, 1).ticks(), 0);
  EXPECT_EQ(DateTime(1, 1, 1).day_of_week(), 1);  // a Monday
  EXPECT_EQ(t.iso_string(), "2024-02-29T13:45:30.250Z");
}

// The month is moved first and the day is then cut to the length of the month reached: 31 January
// plus one month gives 28 or 29 February. Negative counts cross years too, as 13 months back from
// January 2024 lands in December 2022. The time of day is kept.
TEST_F(DateTimeTest, MonthAndYearArithmeticClampsToTheMonthEnd) {
  struct Case {
    DateTime from;
    int months;
    DateTime expected;
  };
  const Case cases[] = {
      {DateTime(2023, 1, 31), 1, DateTime(2023, 2, 28)},
      {DateTime(2024, 1, 31), 1, DateTime(2024, 2, 29)},
      {DateTime(2024, 2, 29), 12, DateTime(2025, 2, 28)},  // + 1 year
      {DateTime(2024, 2, 29), 48, DateTime(2028, 2, 29)},  // + 4 years
      {DateTime(2024, 3, 31), -1, DateTime(2024, 2, 29)},
      {DateTime(2024, 12, 15, 6, 0, 0), 1, DateTime(2025, 1, 15, 6, 0, 0)},
      {DateTime(2024, 1, 15), -13, DateTime(2022, 12, 15)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.from.add_months(c.months), c.expected) << c.from.iso_string();
  EXPECT_EQ(DateTime(2024, 2, 29).add_years(1), DateTime(2025, 2, 28));
}

TEST_F(DateTimeTest, FractionalAdditionsRoundToTheMillisecond) {
  DateTime t(2024, 1, 1);
  EXPECT_EQ(t.add_hours(1.5), DateTime(2024, 1, 1, 1, 30, 0));
  // 0.4 ms rounds down to nothing, while the 0.6 ms on the next line rounds up to a whole
  // millisecond, 10,000 ticks.
  EXPECT_EQ(t.add_seconds(0.0004).ticks(), t.ticks());
  EXPECT_EQ(t.add_seconds(0.0006).ticks(), t.ticks() + 10000);
  EXPECT_EQ(t.add_days(-1), DateTime(2023, 12, 31));
  EXPECT_DOUBLE_EQ((DateTime(2024, 1, 2, 6, 0, 0) - t).total_hours(), 30.0);
}

TEST_F(DateTimeTest, ImpossibleDatesAndOverflowAreRefused) {
  EXPECT_FALSE(DateTime::is_valid(2023, 2, 29));
  EXPECT_FALSE(DateTime::is_valid(2024, 13, 1));
  EXPECT_FALSE(DateTime::is_valid(0, 1, 1));
  // A century year is a leap year only when 400 divides it, so 2000 has a 29 February and 1900 has
  // none.
  EXPECT_TRUE(DateTime::is_valid(2000, 2, 29));
  EXPECT_FALSE(DateTime::is_valid(1900, 2, 29));
  EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
  // The calendar runs from year 1 to year 9999, and a step past either end throws instead of
  // wrapping.
  EXPECT_THROW(DateTime(9999, 12, 31).add_days(1), std::out_of_range);
  EXPECT_THROW(DateTime(1, 1, 1).add_seconds(-1), std::out_of_range);
}

TEST_F(DateTimeTest, LocalConversionsFollowTheZoneRulesAtTheDate) {
  // New York is five hours behind UTC in winter and four in summer, so noon becomes 17:00 UTC in
  // January but 16:00 in July.
  ASSERT_TRUE(DateTime::set_device_zone("America/New_York"));
  struct Case {
    DateTime local;
    DateTime utc;
  };
  const Case to_utc[] = {
      {DateTime(2024, 1, 15, 12, 0, 0, 0, kLocal), DateTime(2024, 1, 15, 17, 0, 0, 0, kUtc)},
      {DateTime(2024, 7, 15, 12, 0, 0, 0, kLocal), DateTime(2024, 7, 15, 16, 0, 0, 0, kUtc)},
      // 02:30 on 10 March 2024 never happened there: read with the offset before the change.
      {DateTime(2024, 3, 10, 2, 30, 0, 0, kLocal), DateTime(2024, 3, 10, 7, 30, 0, 0, kUtc)},
      // 01:30 on 3 November 2024 happened twice: the later, standard-time one.
      {DateTime(2024, 11, 3, 1, 30, 0, 0, kLocal), DateTime(2024, 11, 3, 6, 30, 0, 0, kUtc)},
  };
  for (const auto& c : to_utc) {
    DateTime u = c.local.to_universal_time();
    EXPECT_EQ(u, c.utc) << c.local.iso_string();
    EXPECT_EQ(u.kind(), kUtc);
  }
  // Both readings of the repeated hour come back to 01:30 local.
  EXPECT_EQ(DateTime(2024, 11, 3, 5, 30, 0, 0, kUtc).to_local_time(),
            DateTime(2024, 11, 3, 1, 30, 0, 0, kLocal));
  EXPECT_EQ(DateTime(2024, 11, 3, 6, 30, 0, 0, kUtc).to_local_time(),
            DateTime(2024, 11, 3, 1, 30, 0, 0, kLocal));
  // The skipped 02:30 does not survive a round trip: it was read as 07:30 UTC, which is already
  // past the change, and so comes back as 03:30.
  EXPECT_EQ(DateTime(2024, 3, 10, 7, 30, 0, 0, kUtc).to_local_time(),
            DateTime(2024, 3, 10, 3, 30, 0, 0, kLocal));
  EXPECT_EQ(DateTime::utc_offset_at(DateTime(2024, 7, 1, 0, 0, 0, 0, kUtc)), TimeSpan(-4, 0, 0));
}

TEST_F(DateTimeTest, UnknownZoneFallsBackToUtc) {
  // A failed call still changes the zone: it reports false and leaves UTC in force, so local time
  // equals UTC afterwards.
  EXPECT_FALSE(DateTime::set_device_zone("Not/AZone"));
  EXPECT_EQ(DateTime::device_zone(), "UTC");
  DateTime t(2024, 7, 1, 12, 0, 0, 0, kUtc);
  EXPECT_EQ(t.to_local_time(), t);
}

class DateTimeClockTest : public SceneTest {};

TEST_F(DateTimeClockTest, NowComesFromTheInjectedClock) {
  ASSERT_TRUE(DateTime::set_device_zone("Asia/Riyadh"));
  EXPECT_EQ(DateTime::utc_now(), DateTime(2024, 3, 1, 12, 0, 0, 0, kUtc));
  // Riyadh is three hours ahead of UTC, with no summer time, so the clock's 12:00 reads as 15:00.
  EXPECT_EQ(DateTime::now(), DateTime(2024, 3, 1, 15, 0, 0, 0, kLocal));
  EXPECT_EQ(DateTime::now().kind(), kLocal);
  clock.advance(90);
  EXPECT_EQ(DateTime::utc_now(), DateTime(2024, 3, 1, 12, 1, 30, 0, kUtc));
  // This fixture does not derive from DateTimeTest and lacks its TearDown, so the zone is reset by
  // hand.
  DateTime::set_device_zone("");
}

}  // namespace
}  // namespace qv::test
