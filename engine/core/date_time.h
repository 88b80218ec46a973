// A calendar date and time: 64-bit 100-ns ticks since 0001-01-01 00:00 with a kind (UTC, local,
// unspecified), on the proleptic Gregorian calendar, years 1 to 9999.
//
// Arithmetic follows the platform's date-time: add_months()/add_years() clamp to the month's last
// day (31 January + 1 month = 28 or 29 February); fractional add_days()/add_hours()/… round to the
// millisecond; results outside years 1–9999 throw std::out_of_range, as do impossible dates given
// to the constructor (check with is_valid() first where the input comes from a user).
//
// Local time means the device's zone (the TZ variable, else the system's zone; set_device_zone()
// overrides both), through the zone rules in force at the date converted. A local time that does
// not exist (skipped by a forward change) is read with the offset in force before the change; one
// that exists twice (repeated by a backward change) is read as the later, standard-time occurrence.
// Unspecified converts as local to_universal_time() and as UTC to_local_time().
//
//   DateTime t(2024, 1, 31, 12, 0, 0, 0, DateTimeKind::Utc);
//   DateTime u = t.add_months(1);            // 2024-02-29 12:00 UTC
//   DateTime local = DateTime::now();        // device clock, local kind
//   double h = (u - t).total_hours();
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/time_span.h"

namespace qv::engine {

enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
 public:
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

  constexpr DateTime() = default;
  explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);

  static bool is_valid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                       int millisecond = 0);
  static bool is_leap_year(int year);
  static int days_in_month(int year, int month);

  // The device clock (Time::clock()).
  static DateTime utc_now();
  static DateTime now();

  // The device zone: an IANA name; empty = TZ, else the system's zone. Unknown names fall back to
  // UTC with a log line. Returns false for an unknown name.
  static bool set_device_zone(const std::string& name);
  static std::string device_zone();
  // The device zone's offset from UTC at a UTC moment.
  static TimeSpan utc_offset_at(const DateTime& utc);

  int64_t ticks() const { return ticks_; }
  DateTimeKind kind() const { return kind_; }
  DateTime specify_kind(DateTimeKind kind) const { return DateTime(ticks_, kind); }

  int year() const;
  int month() const;
  int day() const;
  int hour() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerHour % 24); }
  int minute() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerMinute % 60); }
  int second() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerSecond % 60); }
  int millisecond() const {
    return static_cast<int>(ticks_ / TimeSpan::kTicksPerMillisecond % 1000);
  }
  // 0 = Sunday … 6 = Saturday.
  int day_of_week() const { return static_cast<int>((ticks_ / TimeSpan::kTicksPerDay + 1) % 7); }
  int day_of_year() const;
  DateTime date() const { return DateTime(ticks_ - ticks_ % TimeSpan::kTicksPerDay, kind_); }
  TimeSpan time_of_day() const { return TimeSpan(ticks_ % TimeSpan::kTicksPerDay); }

  DateTime add(TimeSpan span) const { return add_ticks(span.ticks()); }
  DateTime add_ticks(int64_t ticks) const;
  DateTime add_milliseconds(double ms) const { return add(TimeSpan::from_milliseconds(ms)); }
  DateTime add_seconds(double s) const { return add(TimeSpan::from_seconds(s)); }
  DateTime add_minutes(double m) const { return add(TimeSpan::from_minutes(m)); }
  DateTime add_hours(double h) const { return add(TimeSpan::from_hours(h)); }
  DateTime add_days(double d) const { return add(TimeSpan::from_days(d)); }
  DateTime add_months(int months) const;
  DateTime add_years(int years) const { return add_months(years * 12); }

  DateTime to_universal_time() const;
  DateTime to_local_time() const;

  // "2024-02-29T12:00:00.000" (+ "Z" for UTC).
  std::string iso_string() const;

  TimeSpan operator-(const DateTime& o) const { return TimeSpan(ticks_ - o.ticks_); }
  DateTime operator+(TimeSpan s) const { return add(s); }
  DateTime operator-(TimeSpan s) const { return add(-s); }
  // Comparison looks at the ticks only, whatever the kinds.
  bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
  auto operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

 private:
  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace qv::engine
