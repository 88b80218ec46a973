#include "islamic_calendar.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "angles.h"

namespace qoraa::islamic_calendar {
namespace {

// The counts run in 64 bits: any int year, month and day of the C interface stays in range (the
// products such as 1461 b pass int's range from the year 5.9 million on); the date comes back
// as ints, saturated at int's ends.
using Whole = long long;

int saturate(Whole v) {
  return static_cast<int>(
      std::clamp<Whole>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Remainder with the sign of the divisor, as Meeus's "mod" is meant for the negative years too.
Whole mod(Whole a, Whole b) {
  const Whole r = a % b;
  return r < 0 ? r + b : r;
}

// The floor of a / b for b > 0.
Whole floor_div(Whole a, Whole b) {
  const Whole q = a / b;
  return a % b < 0 ? q - 1 : q;
}

// Years 2, 5, 7, 10, 13, 16, 18, 21, 24, 26 and 29 of each 30-year cycle have 355 days.
Whole year_length(Whole h) {
  return mod(11 * h + 14, 30) < 11 ? 355 : 354;
}

// The days of one 30-year cycle: 19 years of 354 days and 11 of 355.
constexpr Whole kCycleDays = 10631;

}  // namespace

Date from_julian_calendar(int year, int month, int day) {
  const Whole x = year, m = month, d = day;
  const Whole w = (x % 4 == 0) ? 1 : 2;
  const Whole n = floor_div(275 * m, 9) - w * floor_div(m + 9, 12) + d - 30;
  const Whole a = x - 623;
  const Whole b = floor_div(a, 4);
  const Whole c = mod(a, 4);
  const double c1 = 365.2501 * static_cast<double>(c);
  Whole c2 = static_cast<Whole>(int_part(c1));
  if (c1 - static_cast<double>(c2) > 0.5) c2 += 1;
  const Whole d1 = 1461 * b + 170 + c2;
  const Whole q = floor_div(d1, kCycleDays);
  const Whole r = mod(d1, kCycleDays);
  const Whole j = r / 354;
  const Whole k = r % 354;
  const Whole o = (11 * j + 14) / 30;
  Whole h = 30 * q + j + 1;
  Whole jj = k - o + n - 1;
  // A month or day far out of its range moves the count by whole cycles first.
  if (jj <= -kCycleDays) {
    const Whole cycles = -jj / kCycleDays;
    h -= 30 * cycles;
    jj += kCycleDays * cycles;
  }
  // In the last days before 1 Muharram the count K - O + N - 1 can drop to zero or below
  // (2007-01-14 to -19 give month 0 otherwise): those days belong to the year before.
  while (jj <= 0) {
    h -= 1;
    jj += year_length(h);
  }
  if (jj > 354) {
    // Past the end of the Hijri year: 354 days, or 355 in a leap year of the cycle.
    const Whole cl = mod(h, 30);
    const Whole dl = mod(11 * cl + 3, 30);
    if (dl < 19) {
      jj -= 354;
    } else {
      jj -= 355;
    }
    h += 1;
  }
  if (jj == 0) {
    jj = 355;
    h -= 1;
  }
  Date out;
  const Whole s = static_cast<Whole>(int_part(static_cast<double>(jj - 1) / 29.5));
  out.year = saturate(h);
  out.month = saturate(1 + s);
  out.day = saturate(
      static_cast<Whole>(int_part(static_cast<double>(jj) - 29.5 * static_cast<double>(s))));
  if (jj == 355) {
    out.month = 12;
    out.day = 30;
  }
  return out;
}

Date to_julian_calendar(int year, int month, int day) {
  const Whole h = year, m = month, d = day;
  const Whole n = d + static_cast<Whole>(int_part(29.5001 * static_cast<double>(m - 1) + 0.99));
  const Whole q = floor_div(h, 30);
  const Whole r = mod(h, 30);
  const Whole a = (11 * r + 3) / 30;
  const Whole w = 404 * q + 354 * r + 208 + a;
  const Whole q1 = floor_div(w, 1461);
  const Whole q2 = mod(w, 1461);
  const Whole g = 621 + 4 * (7 * q + q1);
  const Whole k = static_cast<Whole>(int_part(static_cast<double>(q2) / 365.2422));
  const Whole e = static_cast<Whole>(int_part(365.2422 * static_cast<double>(k)));
  Whole j = q2 - e + n - 1;
  Whole x = g + k;
  if (j > 366 && mod(x, 4) == 0) {
    j -= 366;
    x += 1;
  }
  if (j > 365 && mod(x, 4) > 0) {
    j -= 365;
    x += 1;
  }
  // Day j of Julian-calendar year x to month and day (Meeus ch. 7, day of the year).
  const Whole kk = (mod(x, 4) == 0) ? 1 : 2;
  Whole mo = static_cast<Whole>(int_part(9.0 * static_cast<double>(kk + j) / 275.0 + 0.98));
  if (j < 32) mo = 1;
  const Whole dd = j - floor_div(275 * mo, 9) + kk * floor_div(mo + 9, 12) + 30;
  return {saturate(x), saturate(mo), saturate(dd)};
}

}  // namespace qoraa::islamic_calendar
