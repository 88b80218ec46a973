// A signed length of time in 100-ns ticks, as DateTime differences come.
//
// Nothing here overflows, whatever a caller passes (a setting read from a file, a user's number):
// amounts too long for the ticks saturate at the longest span of whole milliseconds (about
// ±29 000 years, far beyond any date, so DateTime refuses the sum as out of range), NaN is no
// length at all and gives zero, and sums, differences and negation stop at the int64 limits instead
// of wrapping.
//
//   TimeSpan d = later - earlier;
//   double h = d.total_hours();
//   DateTime t = earlier + TimeSpan::from_minutes(90);
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace qv::engine {

class TimeSpan {
 public:
  static constexpr int64_t kTicksPerMillisecond = 10'000;
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;
  // The longest span the from_…() functions give, in either direction: whole milliseconds.
  static constexpr int64_t kMaxFromTicks =
      std::numeric_limits<int64_t>::max() / kTicksPerMillisecond * kTicksPerMillisecond;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
  constexpr TimeSpan(int hours, int minutes, int seconds)
      : ticks_(add(add(mul(hours, kTicksPerHour), mul(minutes, kTicksPerMinute)),
                   mul(seconds, kTicksPerSecond))) {}

  // Fractional amounts are rounded to the nearest millisecond, as the platform's date-time does.
  static TimeSpan from_days(double d) { return from_units(d, kTicksPerDay); }
  static TimeSpan from_hours(double h) { return from_units(h, kTicksPerHour); }
  static TimeSpan from_minutes(double m) { return from_units(m, kTicksPerMinute); }
  static TimeSpan from_seconds(double s) { return from_units(s, kTicksPerSecond); }
  static TimeSpan from_milliseconds(double ms) { return from_units(ms, kTicksPerMillisecond); }

  constexpr int64_t ticks() const { return ticks_; }
  constexpr int days() const { return static_cast<int>(ticks_ / kTicksPerDay); }
  constexpr int hours() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
  constexpr int minutes() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
  constexpr int seconds() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
  constexpr int milliseconds() const {
    return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000);
  }
  constexpr double total_days() const { return static_cast<double>(ticks_) / kTicksPerDay; }
  constexpr double total_hours() const { return static_cast<double>(ticks_) / kTicksPerHour; }
  constexpr double total_minutes() const { return static_cast<double>(ticks_) / kTicksPerMinute; }
  constexpr double total_seconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
  constexpr double total_milliseconds() const {
    return static_cast<double>(ticks_) / kTicksPerMillisecond;
  }

  constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(add(ticks_, o.ticks_)); }
  constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(sub(ticks_, o.ticks_)); }
  constexpr TimeSpan operator-() const { return TimeSpan(sub(0, ticks_)); }
  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  static constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  static constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

  // Saturating int64 arithmetic: a result past a limit stops at that limit.
  static constexpr int64_t add(int64_t a, int64_t b) {
    int64_t r = 0;
    return __builtin_add_overflow(a, b, &r) ? (b < 0 ? kMin : kMax) : r;
  }
  static constexpr int64_t sub(int64_t a, int64_t b) {
    int64_t r = 0;
    return __builtin_sub_overflow(a, b, &r) ? (b < 0 ? kMax : kMin) : r;
  }
  static constexpr int64_t mul(int64_t a, int64_t b) {
    int64_t r = 0;
    return __builtin_mul_overflow(a, b, &r) ? ((a < 0) != (b < 0) ? kMin : kMax) : r;
  }

  static TimeSpan from_units(double value, int64_t ticks_per_unit) {
    constexpr double kMaxMs = static_cast<double>(kMaxFromTicks / kTicksPerMillisecond);
    double ms = value * (static_cast<double>(ticks_per_unit) / kTicksPerMillisecond);
    if (std::isnan(ms)) return TimeSpan();
    ms += ms >= 0 ? 0.5 : -0.5;  // halves away from zero, then truncated below
    if (ms >= kMaxMs) return TimeSpan(kMaxFromTicks);
    if (ms <= -kMaxMs) return TimeSpan(-kMaxFromTicks);
    return TimeSpan(static_cast<int64_t>(ms) * kTicksPerMillisecond);
  }
  int64_t ticks_ = 0;
};

}  // namespace qv::engine
