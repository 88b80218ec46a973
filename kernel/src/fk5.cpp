/*
 * Computes the small FK5 shifts in arcseconds; at latitude 0 the tangent vanishes and the
 * longitude shift is exactly -0.09033.
 */
#include "fk5.h"

#include <cmath>

#include "angles.h"

namespace qoraa::fk5 {

Correction correction(double lon_deg, double lat_deg, double t) {
  const double lp = (lon_deg - t * (1.397 + t * 0.00031)) * kDegToRad;
  const double c = std::cos(lp), s = std::sin(lp);
  return {-0.09033 + 0.03916 * (c + s) * std::tan(lat_deg * kDegToRad), 0.03916 * (c - s)};
}

}  // namespace qoraa::fk5
