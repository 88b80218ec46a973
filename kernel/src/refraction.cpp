/*
 * Evaluates a cotangent formula, then scales it for the air; 1010 mbar and 10 degrees C give a
 * factor of 1.
 */
#include "refraction.h"

#include <algorithm>
#include <cmath>

#include "angles.h"

namespace qoraa::refraction {

double arcmin(double h_deg, double pressure_mbar, double temperature_c) {
  const double h = std::max(h_deg, -1.9006387000003735);
  const double r = 1.02 / std::tan((h + 10.3 / (h + 5.11)) * kDegToRad) + 0.0019279;
  return r * (pressure_mbar / 1010.0) * (283.0 / (273.0 + temperature_c));
}

}  // namespace qoraa::refraction
