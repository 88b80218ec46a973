/*
 * Computes the parallactic angle from hour angle, latitude and declination with one arctangent.
 */
#include "parallactic_angle.h"

#include <cmath>

#include "angles.h"

namespace qoraa::parallactic_angle {

double angle(double hour_angle_hours, double lat_deg, double dec_deg) {
  const double h = hour_angle_hours * 15.0 * kDegToRad;
  const double phi = lat_deg * kDegToRad;
  const double d = dec_deg * kDegToRad;
  // atan2 keeps the quadrant, and the result takes the sign of sin H.
  return std::atan2(std::sin(h), std::tan(phi) * std::cos(d) - std::sin(d) * std::cos(h)) *
         kRadToDeg;
}

}  // namespace qoraa::parallactic_angle
