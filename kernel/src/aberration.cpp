#include "aberration.h"

#include <cmath>

#include "angles.h"

namespace qoraa::aberration {

Correction ecliptic(double lon_deg, double lat_deg, double sun_lon_deg, double t) {
  constexpr double kappa = 20.49552;
  const double e = 0.016708634 - t * (0.000042037 + t * 0.0000001267);
  const double pi = 102.93735 + t * (1.71946 + t * 0.00046);
  const double b = lat_deg * kDegToRad;
  const double dl = (-kappa * cos_deg(sun_lon_deg - lon_deg) + e * kappa * cos_deg(pi - lon_deg)) /
                    std::cos(b);
  const double db =
      -kappa * std::sin(b) * (sin_deg(sun_lon_deg - lon_deg) - e * sin_deg(pi - lon_deg));
  return {dl, db};
}

double sun_daily_motion_arcsec(double tau) {
  struct Term {
    double a, b, c;
  };
  static constexpr Term k0[] = {
      {118.568, 87.5287, 359993.7286},  {2.476, 85.0561, 719987.4571},
      {1.376, 27.8502, 4452671.1152},   {0.119, 73.1375, 450368.8564},
      {0.114, 337.2264, 329644.6718},   {0.086, 222.5400, 659289.3436},
      {0.078, 162.8136, 9224659.7915},  {0.054, 82.5823, 1079981.1857},
      {0.052, 171.5189, 225184.4282},   {0.034, 30.3214, 4092677.3866},
      {0.033, 119.8105, 337181.4711},   {0.023, 247.5418, 299295.6151},
      {0.023, 325.1526, 315559.5560},   {0.021, 155.1241, 675553.2846},
  };
  static constexpr Term k1[] = {
      {7.311, 333.4515, 359993.7286},
      {0.305, 330.9814, 719987.4571},
      {0.010, 328.5170, 1079981.1857},
  };
  static constexpr Term k2[] = {
      {0.309, 241.4518, 359993.7286},
      {0.021, 205.0482, 719987.4571},
      {0.004, 297.8610, 4452671.1152},
  };
  auto sum = [tau](const auto& terms) {
    double s = 0;
    for (const Term& k : terms) s += k.a * sin_deg(k.b + k.c * tau);
    return s;
  };
  return 3548.193 + sum(k0) + tau * (sum(k1) + tau * (sum(k2) + tau * 0.010 *
                                                                    sin_deg(154.7066 + 359993.7286 * tau)));
}

}  // namespace qoraa::aberration
