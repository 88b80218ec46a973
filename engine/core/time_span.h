// A signed length of time in 100-ns ticks, as DateTime differences come.
//
//   TimeSpan d = later - earlier;
//   double h = d.total_hours();
//   DateTime t = earlier + TimeSpan::from_minutes(90);
#pragma once

#include <cmath>
#include <cstdint>

namespace qv::engine {

class TimeSpan {
 public:
  static constexpr int64_t kTicksPerMillisecond = 10'000;
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
  constexpr TimeSpan(int hours, int minutes, int seconds)
      : ticks_(hours * kTicksPerHour + minutes * kTicksPerMinute + seconds * kTicksPerSecond) {}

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

  constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
  constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
  constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  static TimeSpan from_units(double value, int64_t ticks_per_unit) {
    double ms = value * (static_cast<double>(ticks_per_unit) / kTicksPerMillisecond);
    return TimeSpan(static_cast<int64_t>(ms + (ms >= 0 ? 0.5 : -0.5)) * kTicksPerMillisecond);
  }
  int64_t ticks_ = 0;
};

}  // namespace qv::engine
