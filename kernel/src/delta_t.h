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

}  // namespace qoraa::delta_t
