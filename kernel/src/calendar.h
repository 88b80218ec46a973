// Julian Day and calendar dates, Meeus ch. 7.
#pragma once

namespace qoraa::calendar {

// First Julian Day of the Gregorian calendar, 1582-10-15 0h.
inline constexpr double kGregorianStartJd = 2299160.5;

struct Date {
  int year, month;
  double day;  // with the fraction of the day
};

struct DateTime {
  int year, month, day, hour, minute, second;
};

// Meeus 7.1. `day` may carry a fraction; months 1 and 2 count as 13 and 14 of the year before.
// With `gregorian` the Gregorian correction B = 2 - A + INT(A/4) applies (also before 1582).
double date_to_jd(int year, int month, double day, bool gregorian);

// Inverse of 7.1 in the Gregorian calendar (gregorian = true) or the Julian calendar.
Date jd_to_date(double jd, bool gregorian);

// The calendar of the date: Gregorian from 1582-10-15 on, Julian before.
inline bool is_gregorian(double jd) {
  return jd >= kGregorianStartJd;
}

// The split of GetGregorianFromJulian: calendar by is_gregorian, hour and minute by INT, the
// second truncated toward zero.
DateTime split(double jd);

// Leap years: the Gregorian rule, or every fourth year in the Julian calendar.
bool is_leap_year(int year, bool gregorian);

}  // namespace qoraa::calendar
