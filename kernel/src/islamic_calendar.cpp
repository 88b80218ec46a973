#include "islamic_calendar.h"

#include <cmath>

#include "angles.h"

namespace qoraa::islamic_calendar {
namespace {

// Remainder with the sign of the divisor, as Meeus's "mod" is meant for the negative years too.
int mod(int a, int b) {
  const int r = a % b;
  return r < 0 ? r + b : r;
}

int floor_div(int a, int b) {
  return static_cast<int>(std::floor(static_cast<double>(a) / b));
}

// Years 2, 5, 7, 10, 13, 16, 18, 21, 24, 26 and 29 of each 30-year cycle have 355 days.
int year_length(int h) {
  return mod(11 * h + 14, 30) < 11 ? 355 : 354;
}

}  // namespace

Date from_julian_calendar(int x, int m, int d) {
  const int w = (x % 4 == 0) ? 1 : 2;
  const int n = floor_div(275 * m, 9) - w * floor_div(m + 9, 12) + d - 30;
  const int a = x - 623;
  const int b = floor_div(a, 4);
  const int c = mod(a, 4);
  const double c1 = 365.2501 * c;
  int c2 = static_cast<int>(int_part(c1));
  if (c1 - c2 > 0.5) c2 += 1;
  const int d1 = 1461 * b + 170 + c2;
  const int q = floor_div(d1, 10631);
  const int r = mod(d1, 10631);
  const int j = r / 354;
  const int k = r % 354;
  const int o = (11 * j + 14) / 30;
  int h = 30 * q + j + 1;
  int jj = k - o + n - 1;
  // In the last days before 1 Muharram the count K - O + N - 1 can drop to zero or below
  // (2007-01-14 to -19 give month 0 otherwise): those days belong to the year before.
  while (jj <= 0) {
    h -= 1;
    jj += year_length(h);
  }
  if (jj > 354) {
    // Past the end of the Hijri year: 354 days, or 355 in a leap year of the cycle.
    const int cl = mod(h, 30);
    const int dl = mod(11 * cl + 3, 30);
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
  const int s = static_cast<int>(int_part((jj - 1) / 29.5));
  out.year = h;
  out.month = 1 + s;
  out.day = static_cast<int>(int_part(jj - 29.5 * s));
  if (jj == 355) {
    out.month = 12;
    out.day = 30;
  }
  return out;
}

Date to_julian_calendar(int h, int m, int d) {
  const int n = d + static_cast<int>(int_part(29.5001 * (m - 1) + 0.99));
  const int q = floor_div(h, 30);
  const int r = mod(h, 30);
  const int a = (11 * r + 3) / 30;
  const int w = 404 * q + 354 * r + 208 + a;
  const int q1 = floor_div(w, 1461);
  const int q2 = mod(w, 1461);
  const int g = 621 + 4 * (7 * q + q1);
  const int k = static_cast<int>(int_part(q2 / 365.2422));
  const int e = static_cast<int>(int_part(365.2422 * k));
  int j = q2 - e + n - 1;
  int x = g + k;
  if (j > 366 && mod(x, 4) == 0) {
    j -= 366;
    x += 1;
  }
  if (j > 365 && mod(x, 4) > 0) {
    j -= 365;
    x += 1;
  }
  // Day j of Julian-calendar year x to month and day (Meeus ch. 7, day of the year).
  const int kk = (mod(x, 4) == 0) ? 1 : 2;
  int month = static_cast<int>(int_part(9.0 * (kk + j) / 275.0 + 0.98));
  if (j < 32) month = 1;
  const int day = j - floor_div(275 * month, 9) + kk * floor_div(month + 9, 12) + 30;
  return {x, month, day};
}

}  // namespace qoraa::islamic_calendar
