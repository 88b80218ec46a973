/*
 * Each magnitude is a constant plus a distance term, with a phase polynomial for Mercury to
 * Jupiter and a ring term for Saturn.
 */
#include "magnitudes.h"

#include <cmath>

#include "angles.h"

namespace qoraa::magnitudes {

double sun(double r_au) {
  return -26.74 - 2.5 * std::log10(r_au * r_au);
}

bool planet(Body body, double r, double delta, double i, double saturn_b_deg, double saturn_du_deg,
            double& magnitude) {
  // Zero when r * delta is 1; doubling either distance adds about 1.5.
  const double distance = 5.0 * std::log10(r * delta);
  switch (body) {
    case Body::Mercury:
      magnitude = -0.42 + distance + 0.038 * i - 0.000273 * i * i + 0.000002 * i * i * i;
      return true;
    case Body::Venus:
      magnitude = -4.40 + distance + 0.0009 * i + 0.000239 * i * i - 0.00000065 * i * i * i;
      return true;
    case Body::Mars:
      magnitude = -1.52 + distance + 0.016 * i;
      return true;
    case Body::Jupiter:
      magnitude = -9.40 + distance + 0.005 * i;
      return true;
    case Body::Saturn: {  // with the rings
      // The sign of B is dropped: 30 or -30 gives sb = 0.5, and the two sb terms add -1.30 +
      // 0.3125 = -0.9875.
      const double sb = std::sin(std::abs(saturn_b_deg) * kDegToRad);
      magnitude = -8.88 + distance + 0.044 * std::abs(saturn_du_deg) - 2.60 * sb + 1.25 * sb * sb;
      return true;
    }
    case Body::Uranus:
      magnitude = -7.19 + distance;
      return true;
    case Body::Neptune:
      magnitude = -6.87 + distance;
      return true;
    default:
      // The caller's magnitude is left unchanged.
      return false;
  }
}

}  // namespace qoraa::magnitudes
