// Delta T = TT - UT1 by the polynomial expressions of Espenak and Meeus (NASA, 2006).
#pragma once

namespace qoraa::delta_t {

// Delta T in seconds at a decimal year. Each interval is closed at its start.
double seconds_at_year(double year);

// The decimal year of a Julian Day: year + (JD - JD of 1 January 0h) / days in that year, in the
// Julian calendar and by its leap rule before 1582-10-15, in the Gregorian one from then on.
double decimal_year(double jd);

// Delta T in seconds at a Julian Day.
inline double seconds(double jd) {
  return seconds_at_year(decimal_year(jd));
}

// The calendar year that holds a Julian Day, for callers that convert many moments of one year:
// the decimal year of any jd in [start, end) is year + (jd - jan1) / days, exactly as
// decimal_year() finds it.
struct YearSpan {
  int year;
  double jan1, days;  // of the calendar in force at the moments of the span
  double start, end;  // the moments the span answers for
  bool contains(double jd) const { return jd >= start && jd < end; }
  double decimal_year(double jd) const { return year + (jd - jan1) / days; }
};
YearSpan year_span(double jd);

}  // namespace qoraa::delta_t
