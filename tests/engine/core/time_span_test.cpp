// Lengths of time from any double a caller hands over: a setting read from a file, a number typed
// in. Nothing may wrap round (the sanitizer build stops on signed overflow and on float-to-int
// conversions out of range); the dates built from them refuse what is off the calendar.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "engine/core/date_time.h"

namespace qv::test {
namespace {

using engine::DateTime;
using engine::TimeSpan;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int64_t kLongest = TimeSpan::kMaxFromTicks;
constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();
constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();

// Still usable in constant expressions.
static_assert(TimeSpan(1, 30, 0).ticks() == 90 * TimeSpan::kTicksPerMinute);
static_assert((TimeSpan(1, 0, 0) - TimeSpan(0, 30, 0)).ticks() == 30 * TimeSpan::kTicksPerMinute);

TEST(TimeSpanTest, AmountsTooLongForTheTicksSaturateAndNaNIsNoLength) {
  struct Case {
    const char* what;
    TimeSpan (*from)(double);
    double amount;
    int64_t ticks;
  };
  const Case cases[] = {
      {"hours NaN", TimeSpan::from_hours, kNaN, 0},
      {"hours -NaN", TimeSpan::from_hours, -kNaN, 0},
      {"hours +inf", TimeSpan::from_hours, kInf, kLongest},
      {"hours -inf", TimeSpan::from_hours, -kInf, -kLongest},
      {"hours 1e30", TimeSpan::from_hours, 1e30, kLongest},
      {"hours -3.9e30", TimeSpan::from_hours, -3.9e30, -kLongest},
      {"days 1e300", TimeSpan::from_days, 1e300, kLongest},
      {"minutes -1e20", TimeSpan::from_minutes, -1e20, -kLongest},
      {"seconds 1e16", TimeSpan::from_seconds, 1e16, kLongest},
      {"milliseconds NaN", TimeSpan::from_milliseconds, kNaN, 0},
      {"milliseconds just past the longest", TimeSpan::from_milliseconds, 922337203685477.0,
       kLongest},
      {"milliseconds the longest", TimeSpan::from_milliseconds, 922337203685476.0,
       922337203685476 * TimeSpan::kTicksPerMillisecond},
      // Ordinary amounts as before: to the nearest millisecond, halves away from zero.
      {"hours 1.5", TimeSpan::from_hours, 1.5, 90 * TimeSpan::kTicksPerMinute},
      {"seconds -0.0005", TimeSpan::from_seconds, -0.0005, -TimeSpan::kTicksPerMillisecond},
      {"seconds 0.0004", TimeSpan::from_seconds, 0.0004, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.from(c.amount).ticks(), c.ticks) << c.what;
  // About 29 000 years: past the whole calendar either way.
  EXPECT_GT(TimeSpan(kLongest).total_days() / 365.25, 10000);
}

TEST(TimeSpanTest, ArithmeticStopsAtTheLimitsInsteadOfWrapping) {
  EXPECT_EQ((TimeSpan(kInt64Max) + TimeSpan(1)).ticks(), kInt64Max);
  EXPECT_EQ((TimeSpan(kInt64Min) + TimeSpan(-1)).ticks(), kInt64Min);
  EXPECT_EQ((TimeSpan(kInt64Min) - TimeSpan(1)).ticks(), kInt64Min);
  EXPECT_EQ((TimeSpan(kInt64Max) - TimeSpan(-1)).ticks(), kInt64Max);
  EXPECT_EQ((-TimeSpan(kInt64Min)).ticks(), kInt64Max);
  EXPECT_EQ((-TimeSpan::from_hours(-kInf)).ticks(), kLongest);
  EXPECT_EQ(TimeSpan(INT_MAX, 0, 0).ticks(), kInt64Max);
  EXPECT_EQ(TimeSpan(INT_MIN, INT_MIN, INT_MIN).ticks(), kInt64Min);
  EXPECT_EQ(TimeSpan(-4, 0, 0).ticks(), -4 * TimeSpan::kTicksPerHour);
}

TEST(TimeSpanTest, DatesRefuseWhatNoLongerFitsAndKeepTheirPlaceForNaN) {
  const DateTime t(2024, 3, 1, 12, 0, 0);
  for (double hours : {1e30, -1e30, kInf, -kInf, 8766.0 * 9000})
    EXPECT_THROW(t.add_hours(hours), std::out_of_range) << hours;
  EXPECT_THROW(t.add_days(1e300), std::out_of_range);
  EXPECT_THROW(t - TimeSpan::from_hours(kInf), std::out_of_range);
  EXPECT_EQ(t.add_hours(kNaN), t);
  EXPECT_EQ(t.add_seconds(kNaN), t);
}

}  // namespace
}  // namespace qv::test
