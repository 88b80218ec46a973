/*
 * Gives the aberration shift of a body in ecliptic longitude and latitude, and the Sun's daily
 * motion as sine series read from constant tables. Neither function keeps state, and their time
 * scales differ: t = 1 is the same moment as tau = 0.1.
 */
#include "aberration.h"

#include <cmath>

#include "angles.h"

namespace qoraa::aberration {

Correction ecliptic(double lon_deg, double lat_deg, double sun_lon_deg, double t) {
  constexpr double kappa = 20.49552;
  const double e = 0.016708634 - t * (0.000042037 + t * 0.0000001267);
  const double pi = 102.93735 + t * (1.71946 + t * 0.00046);
  const double b = lat_deg * kDegToRad;
  // At latitude 60 cos b is 0.5, so the shift in longitude doubles.
  const double dl =
      (-kappa * cos_deg(sun_lon_deg - lon_deg) + e * kappa * cos_deg(pi - lon_deg)) / std::cos(b);
  const double db =
      -kappa * std::sin(b) * (sin_deg(sun_lon_deg - lon_deg) - e * sin_deg(pi - lon_deg));
  return {dl, db};
}

double sun_daily_motion_arcsec(double tau) {
  auto sum = [tau](const DailyMotionTerm* terms, int n) {
    double s = 0;
    for (int i = 0; i < n; ++i)
      s += terms[i].a * sin_deg(terms[i].b + terms[i].c * tau);
    return s;
  };
  const double s0 = sum(kDailyMotion0, kDailyMotion0Count);
  const double s1 = sum(kDailyMotion1, kDailyMotion1Count);
  const double s2 = sum(kDailyMotion2, kDailyMotion2Count);
  const double s3 = sum(kDailyMotion3, kDailyMotion3Count);
  // Horner form: s2 ends up multiplied by tau squared and s3 by tau cubed.
  return kDailyMotionConstant + s0 + tau * (s1 + tau * (s2 + tau * s3));
}

}  // namespace qoraa::aberration
