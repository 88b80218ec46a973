/*
 * Finds the moments and distances of the Moon's perigees and apogees. at() takes a count k, forms
 * the mean time and three fundamental angles, then corrects the time with a sine series and builds
 * the parallax, and from it the distance, with a cosine series. year_table() steps k through a
 * year, calling at() twice per step and converting each time to UTC.
 */
#include "perigee_apogee.h"

#include <cmath>

#include "angles.h"
#include "fast_trig.h"
#include "time_scales.h"

namespace qoraa::perigee_apogee {
namespace {

// The perigee tables are the longer pair, 60 + 46 = 106 terms against 32 + 17 = 49, so buffers of
// this size hold either case.
constexpr int kMaxArgs = kPerigeeTimeCount + kPerigeeParallaxCount;

// Fills x with the arguments of `terms` (radians) from D, M, F in radians.
void arguments(const Term* terms, int n, double d, double m, double f, double* x) {
  for (int i = 0; i < n; ++i)
    x[i] = terms[i].d * d + terms[i].m * m + terms[i].f * f;
}

}  // namespace

Apsis at(double k) {
  const double t = k / 1325.55;
  const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
  // 50.1, the mean apsis, and the Moon's mean elongation, the Sun's mean anomaly and the Moon's
  // argument of latitude (degrees).
  const double mean =
      2451534.6698 + 27.55454989 * k - 0.0006691 * t2 - 0.000001098 * t3 + 0.0000000052 * t4;
  // Dropping whole turns here leaves the sines and cosines unchanged because the terms multiply
  // these angles by integers.
  const double d = reduce_degrees(171.9179 + 335.9106046 * k - 0.0100383 * t2 - 0.00001156 * t3 +
                                  0.000000055 * t4) *
                   kDegToRad;
  const double m =
      reduce_degrees(347.3477 + 27.1577721 * k - 0.0008130 * t2 - 0.0000010 * t3) * kDegToRad;
  const double f =
      reduce_degrees(316.6109 + 364.5287911 * k - 0.0125053 * t2 - 0.0000148 * t3) * kDegToRad;

  // The test is exact, and any k with a fractional part is treated as an apogee, not only k + 0.5.
  const bool perigee = k == std::floor(k);
  const Term* time_terms = perigee ? kPerigeeTime : kApogeeTime;
  const int nt = perigee ? kPerigeeTimeCount : kApogeeTimeCount;
  const Term* parallax_terms = perigee ? kPerigeeParallax : kApogeeParallax;
  const int np = perigee ? kPerigeeParallaxCount : kApogeeParallaxCount;

  double x[kMaxArgs], s[kMaxArgs], c[kMaxArgs];
  arguments(time_terms, nt, d, m, f, x);
  // The parallax arguments follow the nt time arguments, so one sin_cos call serves both; their
  // cosines are read back from c[nt + i].
  arguments(parallax_terms, np, d, m, f, x + nt);
  trig::sin_cos(x, s, c, nt + np);

  double dt = 0;
  for (int i = 0; i < nt; ++i)
    dt += (time_terms[i].coefficient + time_terms[i].t_coefficient * t) * s[i];
  double parallax = perigee ? 3629.215 : 3245.251;
  for (int i = 0; i < np; ++i)
    parallax += (parallax_terms[i].coefficient + parallax_terms[i].t_coefficient * t) * c[nt + i];

  Apsis out;
  out.jde = mean + dt;
  out.parallax_arcsec = parallax;
  out.distance_km = 6378.14 / std::sin(parallax * kArcsecToRad);
  return out;
}

std::vector<YearEntry> year_table(int year) {
  // In doubles: the year after INT_MAX is no int.
  const double k0 = std::floor((year - 1999.97) * 13.2555);
  // For 2000, k0 = floor(0.398) = 0 and k_end is about 13.65, giving k = 0 to 13 and 28 entries.
  // The table for 2001 starts again at k = 13, so neighbouring years overlap.
  const double k_end = (year + 1.0 - 1999.97) * 13.2555;
  std::vector<YearEntry> out;
  out.reserve(32);
  for (double k = k0; k < k_end; k += 1.0) {
    for (double kk : {k, k + 0.5}) {
      const Apsis a = at(kk);
      out.push_back({time_scales::utc_split_of_tt(a.jde), static_cast<float>(a.distance_km)});
    }
  }
  return out;
}

}  // namespace qoraa::perigee_apogee
