#include "calendar.h"

#include <cmath>

#include "angles.h"

namespace qoraa::calendar {

// Meeus 7.1, with INT as the floor: a literal trunc(x - 1) for negative x would give
// INT(-2) = -3 and move the Julian Day of some negative years one day early.
double date_to_jd(int year, int month, double day, bool gregorian) {
  double y = year;
  double m = month;
  if (month <= 2) {
    y -= 1;
    m += 12;
  }
  double b = 0;
  if (gregorian) {
    const double a = int_part(y / 100.0);
    b = 2.0 - a + int_part(a / 4.0);
  }
  // The whole-day terms first, so that the only rounding is that of the final sum.
  const double whole_day = std::floor(day);
  const double whole =
      int_part(365.25 * (y + 4716.0)) + int_part(30.6001 * (m + 1.0)) + whole_day + b - 1524.5;
  return whole + (day - whole_day);
}

Date jd_to_date(double jd, bool gregorian) {
  const double z = int_part(jd + 0.5);
  const double f = (jd + 0.5) - z;
  double a = z;
  if (gregorian) {
    const double alpha = int_part((z - 1867216.25) / 36524.25);
    a = z + 1.0 + alpha - int_part(alpha / 4.0);
  }
  const double b = a + 1524.0;
  const double c = int_part((b - 122.1) / 365.25);
  const double d = int_part(365.25 * c);
  const double e = int_part((b - d) / 30.6001);
  Date out;
  out.day = b - d - int_part(30.6001 * e) + f;
  out.month = to_int(e < 14 ? e - 1 : e - 13);
  out.year = to_int(out.month > 2 ? c - 4716 : c - 4715);
  return out;
}

DateTime split(double jd) {
  const Date date = jd_to_date(jd, is_gregorian(jd));
  const double whole_day = int_part(date.day);
  const double f = (jd + 0.5) - int_part(jd + 0.5);  // exact, unlike date.day - whole_day
  DateTime out;
  out.year = date.year;
  out.month = date.month;
  out.day = to_int(whole_day);
  out.hour = to_int(int_part(24.0 * f));
  out.minute = to_int(int_part((f - out.hour / 24.0) * 1440.0));
  out.second = to_int(std::trunc((f - out.hour / 24.0 - out.minute / 1440.0) * 86400.0));
  return out;
}

bool is_leap_year(int year, bool gregorian) {
  if (!gregorian) return year % 4 == 0;
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

}  // namespace qoraa::calendar
