#include "moon_phases.h"

#include <cmath>

#include "angles.h"
#include "fast_trig.h"
#include "time_scales.h"

namespace qoraa::moon_phases {

double true_phase_jde(double k) {
  const double t = k / 1236.85;
  const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
  // 49.1, the mean phase.
  const double mean =
      2451550.09766 + 29.530588861 * k + 0.00015437 * t2 - 0.000000150 * t3 + 0.00000000073 * t4;
  const double e = 1.0 - 0.002516 * t - 0.0000074 * t2;
  // The Sun's and the Moon's mean anomalies, the Moon's argument of latitude and the longitude
  // of its ascending node, in degrees (49.4 to 49.7).
  const double m = 2.5534 + 29.10535670 * k - 0.0000014 * t2 - 0.00000011 * t3;
  const double mp =
      201.5643 + 385.81693528 * k + 0.0107582 * t2 + 0.00001238 * t3 - 0.000000058 * t4;
  const double f =
      160.7108 + 390.67050284 * k - 0.0016118 * t2 - 0.00000227 * t3 + 0.000000011 * t4;
  const double om = 124.7746 - 1.56375588 * k + 0.0020672 * t2 + 0.00000215 * t3;

  const double fraction = k - std::floor(k);
  const bool quarter = fraction == 0.25 || fraction == 0.75;
  const Term* terms = quarter ? kQuarterTerms : (fraction == 0.5 ? kFullMoonTerms : kNewMoonTerms);

  // Every argument in radians, then one pass of sines and cosines: the periodic terms, the five
  // arguments of W and the planetary terms.
  constexpr int kW = 5;
  constexpr int kCount = kTermCount + kW + 14;
  double x[kCount], s[kCount], c[kCount];
  const double mr = reduce_degrees(m) * kDegToRad, mpr = reduce_degrees(mp) * kDegToRad;
  const double fr = reduce_degrees(f) * kDegToRad, omr = reduce_degrees(om) * kDegToRad;
  for (int i = 0; i < kTermCount; ++i) {
    x[i] = terms[i].m * mr + terms[i].mp * mpr + terms[i].f * fr + terms[i].om * omr;
  }
  double* w = x + kTermCount;
  w[0] = mr;
  w[1] = mpr;
  w[2] = mpr - mr;
  w[3] = mpr + mr;
  w[4] = 2 * fr;
  for (int i = 0; i < 14; ++i) {
    const PlanetaryTerm& a = kPlanetaryTerms[i];
    x[kTermCount + kW + i] = reduce_degrees(a.a0 + a.a1 * k + a.a2 * t2) * kDegToRad;
  }
  trig::sin_cos(x, s, c, kCount);

  const double e_pow[3] = {1.0, e, e * e};
  double sum = 0;
  for (int i = 0; i < kTermCount; ++i)
    sum += terms[i].coefficient * e_pow[terms[i].e_power] * s[i];
  if (quarter) {
    const double* cw = c + kTermCount;
    const double wc = 0.00306 - 0.00038 * e * cw[0] + 0.00026 * cw[1] - 0.00002 * cw[2] +
                      0.00002 * cw[3] + 0.00002 * cw[4];
    sum += fraction == 0.25 ? wc : -wc;
  }
  double planetary = 0;
  for (int i = 0; i < 14; ++i)
    planetary += kPlanetaryTerms[i].coefficient * s[kTermCount + kW + i];
  return mean + sum + planetary;
}

std::vector<YearEntry> year_table(int year) {
  // In doubles: the years near either end of int's range overflow it otherwise.
  const double k0 = std::floor((year - 2000.0) * 12.3685);
  const double k_end = (year + 1.0 - 2000.0) * 12.3685;
  std::vector<YearEntry> out;
  out.reserve(56);
  for (double k = k0; k < k_end; k += 1.0) {
    for (float f : {0.0f, 0.25f, 0.5f, 0.75f}) {
      out.push_back({time_scales::utc_split_of_tt(true_phase_jde(k + f)), f});
    }
  }
  return out;
}

}  // namespace qoraa::moon_phases
