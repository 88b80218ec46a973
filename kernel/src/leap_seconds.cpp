#include "leap_seconds.h"

namespace qoraa::leap_seconds {

double tai_minus_utc(double jd) {
  if (jd < kTable[0].start_jd) return 0.0;
  // Binary search for the last row whose start is not after jd.
  int lo = 0;
  int hi = kTableSize - 1;
  while (lo < hi) {
    const int mid = (lo + hi + 1) / 2;
    if (kTable[mid].start_jd <= jd) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  const Row& row = kTable[lo];
  const double mjd = jd - 2400000.5;
  return row.a + (mjd - row.b) * row.c;
}

}  // namespace qoraa::leap_seconds
