#include "moon.h"

#include <cmath>

#include "angles.h"
#include "fast_trig.h"

namespace qoraa::moon {

Place geocentric(double jde) {
  const double t = (jde - 2451545.0) / 36525.0;
  // Meeus 47.1 to 47.5, degrees.
  const double lp = 218.3164477 +
                    t * (481267.88123421 + t * (-0.0015786 + t * (1.0 / 538841 - t / 65194000)));
  const double d =
      297.8501921 + t * (445267.1114034 + t * (-0.0018819 + t * (1.0 / 545868 - t / 113065000)));
  const double m = 357.5291092 + t * (35999.0502909 + t * (-0.0001536 + t / 24490000));
  const double mp =
      134.9633964 + t * (477198.8675055 + t * (0.0087414 + t * (1.0 / 69699 - t / 14712000)));
  const double f =
      93.2720950 + t * (483202.0175233 + t * (-0.0036539 + t * (-1.0 / 3526000 + t / 863310000)));
  const double a1 = 119.75 + 131.849 * t;
  const double a2 = 53.09 + 479264.290 * t;
  const double a3 = 313.45 + 481266.484 * t;
  const double e = 1.0 - t * (0.002516 + t * 0.0000074);
  const double e_pow[3] = {1.0, e, e * e};

  constexpr int n = 60;
  // Arguments of both tables in one array: longitude/distance first, latitude after.
  double arg[2 * n], s[2 * n], c[2 * n];
  for (int i = 0; i < n; ++i) {
    const LonDistTerm& k = kLonDistTerms[i];
    arg[i] = (k.d * d + k.m * m + k.mp * mp + k.f * f) * kDegToRad;
  }
  for (int i = 0; i < n; ++i) {
    const LatTerm& k = kLatTerms[i];
    arg[n + i] = (k.d * d + k.m * m + k.mp * mp + k.f * f) * kDegToRad;
  }
  trig::sin_cos(arg, s, c, 2 * n);

  double sum_l = 0, sum_r = 0, sum_b = 0;
  for (int i = 0; i < n; ++i) {
    const LonDistTerm& k = kLonDistTerms[i];
    const double ef = e_pow[static_cast<int>(std::abs(k.m))];
    sum_l += k.l * ef * s[i];
    sum_r += k.r * ef * c[i];
  }
  for (int i = 0; i < n; ++i) {
    const LatTerm& k = kLatTerms[i];
    sum_b += k.b * e_pow[static_cast<int>(std::abs(k.m))] * s[n + i];
  }
  // Venus (A1), Jupiter (A2) and the flattening of the Earth (L' - F, L' terms).
  sum_l += 3958 * sin_deg(a1) + 1962 * sin_deg(lp - f) + 318 * sin_deg(a2);
  sum_b += -2235 * sin_deg(lp) + 382 * sin_deg(a3) + 175 * sin_deg(a1 - f) + 175 * sin_deg(a1 + f) +
           127 * sin_deg(lp - mp) - 115 * sin_deg(lp + mp);

  Place out;
  out.lon_deg = reduce_degrees(lp + sum_l / 1e6);
  out.lat_deg = sum_b / 1e6;
  out.distance_km = 385000.56 + sum_r / 1000.0;
  return out;
}

}  // namespace qoraa::moon
