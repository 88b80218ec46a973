// TAI - UTC from the USNO leap-second table (tai-utc.dat).
#pragma once

namespace qoraa::leap_seconds {

struct Row {
  double start_jd;  // first UTC Julian Day the row holds for
  double a, b, c;   // TAI - UTC = a + (MJD - b) * c seconds
};

// The 41 rows from 1961-01-01, in increasing start order (leap_second_table.cpp).
extern const Row kTable[];
extern const int kTableSize;

// TAI - UTC in seconds at a UTC Julian Day: 0 before 1961, the last row whose start is not
// after the date otherwise.
double tai_minus_utc(double jd);

}  // namespace qoraa::leap_seconds
