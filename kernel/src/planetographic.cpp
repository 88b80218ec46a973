/*
 * Rotates the ecliptic vector about the x axis by eps0 into equatorial coordinates, then measures
 * the direction against the planet's pole.
 */
#include "planetographic.h"

#include <cmath>

#include "angles.h"

namespace qoraa::planetographic {

EarthSeen earth_seen_from(double x, double y, double z, double eps0, double a0, double d0) {
  const double u = y * cos_deg(eps0) - z * sin_deg(eps0);
  const double v = y * sin_deg(eps0) + z * cos_deg(eps0);
  const double alpha = std::atan2(u, x) * kRadToDeg;
  const double dec = std::atan2(v, std::sqrt(x * x + u * u)) * kRadToDeg;
  // atan2 keeps xi in its proper quadrant, which a plain quotient would lose.
  const double xi =
      std::atan2(sin_deg(d0) * cos_deg(dec) * cos_deg(a0 - alpha) - sin_deg(dec) * cos_deg(d0),
                 cos_deg(dec) * sin_deg(a0 - alpha)) *
      kRadToDeg;
  return {alpha, dec, xi};
}

}  // namespace qoraa::planetographic
