/*
 * Converts between calendar fields, ticks and zones, with the constructors keeping tick counts
 * between 0 and kMaxTicks. Calendar work goes through whole days: ticks are divided into days,
 * shifted to the 1970 epoch and handed to the date library, or the reverse. Zone conversions ask
 * device_tz() for one shared zone, chosen on first use or by set_device_zone() and guarded by a
 * mutex.
 */
#include "engine/core/date_time.h"

#include <date/date.h>
#include <date/tz.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace qv::engine {
namespace {

constexpr int64_t kDaysTo1970 = 719162;  // 0001-01-01 to 1970-01-01
constexpr int64_t kTicksPerDay = TimeSpan::kTicksPerDay;

// The mutex guards the other fields, since a conversion on any thread may trigger the first
// choice.
struct Zone {
  std::mutex mutex;
  const date::time_zone* tz = nullptr;  // null = UTC
  std::string name = "UTC";
  bool chosen = false;
};

Zone& device() {
  static Zone zone;
  return zone;
}

const date::time_zone* locate(const std::string& name) {
  try {
    return date::locate_zone(name);
  } catch (const std::exception&) {
    return nullptr;
  }
}

// The zone in force; chosen on first use from TZ or the system setting.
const date::time_zone* device_tz() {
  Zone& z = device();
  std::lock_guard lock(z.mutex);
  if (!z.chosen) {
    // Set before the lookup, so a failed one is not repeated, nor its warning logged, on every
    // conversion.
    z.chosen = true;
    const char* env = std::getenv("TZ");
    std::string name = env ? env : "";
    // TZ may carry a leading colon: ":Europe/Paris" is looked up as "Europe/Paris".
    if (!name.empty() && name[0] == ':') name.erase(0, 1);
    if (!name.empty()) {
      z.tz = locate(name);
      if (!z.tz) Log::warning("unknown time zone in TZ: " + name + "; using UTC");
    } else {
      try {
        z.tz = date::current_zone();
      } catch (const std::exception& e) {
        Log::warning(std::string("no system time zone (") + e.what() + "); using UTC");
      }
    }
    z.name = z.tz ? std::string(z.tz->name()) : "UTC";
  }
  return z.tz;
}

date::sys_seconds to_sys(int64_t ticks) {
  // Ticks are not negative here, so the division rounds down even before 1970: tick 0 gives
  // -62,135,596,800 seconds.
  return date::sys_seconds(
      std::chrono::seconds(ticks / TimeSpan::kTicksPerSecond - kDaysTo1970 * 86400));
}

void check_range(int64_t ticks) {
  if (ticks < 0 || ticks > DateTime::kMaxTicks)
    throw std::out_of_range("date-time outside years 1-9999");
}

int64_t days_from_civil(int y, int m, int d) {
  auto days = date::sys_days(date::year(y) / m / d).time_since_epoch().count();
  // 1970-01-02 is day 1 for the library and day 719163 here, where 0001-01-01 is day 0.
  return days + kDaysTo1970;
}

date::year_month_day civil(int64_t ticks) {
  return date::year_month_day(date::sys_days(date::days(ticks / kTicksPerDay - kDaysTo1970)));
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
  check_range(ticks);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
  if (!is_valid(year, month, day, hour, minute, second, millisecond))
    throw std::out_of_range("impossible date or time");
  ticks_ = days_from_civil(year, month, day) * kTicksPerDay + hour * TimeSpan::kTicksPerHour +
           minute * TimeSpan::kTicksPerMinute + second * TimeSpan::kTicksPerSecond +
           millisecond * TimeSpan::kTicksPerMillisecond;
}

bool DateTime::is_valid(int year, int month, int day, int hour, int minute, int second,
                        int millisecond) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= days_in_month(year, month) && hour >= 0 && hour < 24 && minute >= 0 &&
         minute < 60 && second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000;
}

bool DateTime::is_leap_year(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::days_in_month(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && is_leap_year(year) ? 29 : kDays[month - 1];
}

DateTime DateTime::utc_now() {
  return DateTime(Time::clock().utc_ticks(), DateTimeKind::Utc);
}

DateTime DateTime::now() {
  return utc_now().to_local_time();
}

bool DateTime::set_device_zone(const std::string& name) {
  Zone& z = device();
  if (name.empty()) {
    std::lock_guard lock(z.mutex);
    z.chosen = false;
    return true;
  }
  const date::time_zone* tz = locate(name);
  // The zone is looked up before locking, so other threads do not wait on the lookup. An unknown
  // name still counts as chosen, so UTC stays in force and TZ is not consulted.
  std::lock_guard lock(z.mutex);
  z.chosen = true;
  z.tz = tz;
  z.name = tz ? name : "UTC";
  if (!tz) Log::warning("unknown time zone: " + name + "; using UTC");
  return tz != nullptr;
}

std::string DateTime::device_zone() {
  // Makes the choice if none is made yet. It locks the same non-recursive mutex, so it must return
  // before the lock below is taken.
  device_tz();
  Zone& z = device();
  std::lock_guard lock(z.mutex);
  return z.name;
}

TimeSpan DateTime::utc_offset_at(const DateTime& utc) {
  const date::time_zone* tz = device_tz();
  if (!tz) return {};
  auto info = tz->get_info(to_sys(utc.ticks_));
  return TimeSpan(info.offset.count() * TimeSpan::kTicksPerSecond);
}

int DateTime::year() const {
  return static_cast<int>(civil(ticks_).year());
}
int DateTime::month() const {
  return static_cast<int>(static_cast<unsigned>(civil(ticks_).month()));
}
int DateTime::day() const {
  return static_cast<int>(static_cast<unsigned>(civil(ticks_).day()));
}

int DateTime::day_of_year() const {
  // 1 February is 31 days after 1 January, so the result is 32.
  return static_cast<int>(ticks_ / kTicksPerDay - (days_from_civil(year(), 1, 1))) + 1;
}

DateTime DateTime::add_ticks(int64_t ticks) const {
  // The upper bound is tested by subtraction, as ticks_ + ticks could overflow for a large
  // positive span. The sum is formed only once that is ruled out; a negative span cannot overflow
  // it, as ticks_ is at least 0.
  if ((ticks > 0 && ticks_ > kMaxTicks - ticks) || ticks_ + ticks < 0)
    throw std::out_of_range("date-time outside years 1-9999");
  return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::add_months(int months) const {
  auto ymd = civil(ticks_);
  // Months are counted from year 0. For 2024-01-31 plus one month, 2024 * 12 + 0 + 1 = 24289
  // splits into year 2024 and month 2, and the day becomes min(31, 29) = 29.
  int total =
      static_cast<int>(ymd.year()) * 12 + static_cast<int>(unsigned(ymd.month())) - 1 + months;
  int y = total / 12, m = total % 12 + 1;
  if (total < 0 || y < 1 || y > 9999) throw std::out_of_range("date-time outside years 1-9999");
  int d = std::min(static_cast<int>(unsigned(ymd.day())), days_in_month(y, m));
  return DateTime(days_from_civil(y, m, d) * kTicksPerDay + ticks_ % kTicksPerDay, kind_);
}

DateTime DateTime::to_local_time() const {
  if (kind_ == DateTimeKind::Local) return *this;
  int64_t offset = utc_offset_at(*this).ticks();
  // Near the ends of the calendar the offset could leave the range: tick 0 in a zone at UTC-5
  // stays tick 0 instead of making the constructor throw.
  int64_t t = std::clamp<int64_t>(ticks_ + offset, 0, kMaxTicks);
  return DateTime(t, DateTimeKind::Local);
}

DateTime DateTime::to_universal_time() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  const date::time_zone* tz = device_tz();
  int64_t offset_s = 0;
  if (tz) {
    date::local_seconds local(
        std::chrono::seconds(ticks_ / TimeSpan::kTicksPerSecond - kDaysTo1970 * 86400));
    auto info = tz->get_info(local);
    // In a zone going from +1 to +2 at 02:00, a skipped 02:30 uses +1 and becomes 01:30 UTC. Going
    // back from +2 to +1 at 03:00, a repeated 02:30 uses the second offset, +1, and also becomes
    // 01:30 UTC.
    switch (info.result) {
      case date::local_info::unique:
        offset_s = info.first.offset.count();
        break;
      case date::local_info::nonexistent:  // in a forward gap: the offset before the change
        offset_s = info.first.offset.count();
        break;
      case date::local_info::ambiguous:  // in a backward overlap: the later, standard reading
        offset_s = info.second.offset.count();
        break;
    }
  }
  int64_t t = std::clamp<int64_t>(ticks_ - offset_s * TimeSpan::kTicksPerSecond, 0, kMaxTicks);
  return DateTime(t, DateTimeKind::Utc);
}

std::string DateTime::iso_string() const {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d%s", year(), month(), day(),
                hour(), minute(), second(), millisecond(), kind_ == DateTimeKind::Utc ? "Z" : "");
  return buf;
}

}  // namespace qv::engine
