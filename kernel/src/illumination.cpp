/*
 * Both functions solve the Sun-Earth-body triangle for the phase angle at the body: moon() from
 * two sides and the elongation between them, planet() from all three sides.
 */
#include "illumination.h"

#include <cmath>

#include "angles.h"
#include "coordinate_transform.h"

namespace qoraa::illumination {
namespace {

constexpr double kAuKm = 149597870.691;

}  // namespace

Moon moon(double sun_ra_h, double sun_dec, double sun_r_au, double moon_ra_h, double moon_dec,
          double moon_delta_au) {
  const double a0 = sun_ra_h * 15.0, a = moon_ra_h * 15.0;
  // 48.2, the geocentric elongation.
  const double psi = std::acos(sin_deg(sun_dec) * sin_deg(moon_dec) +
                               cos_deg(sun_dec) * cos_deg(moon_dec) * cos_deg(a0 - a));
  // The atan2 below mixes the two distances, so both must be in one unit.
  const double r = sun_r_au * kAuKm, delta = moon_delta_au * kAuKm;
  Moon out;
  out.position_angle_deg = coordinate_transform::position_angle(a0, sun_dec, a, moon_dec);
  // 48.3 and 48.1.
  out.phase_angle_deg =
      reduce_degrees(std::atan2(r * std::sin(psi), delta - r * std::cos(psi)) * kRadToDeg);
  // Phase angle 0 gives 1 (full), 90 gives 0.5 and 180 gives 0 (new).
  out.fraction = (1.0 + cos_deg(out.phase_angle_deg)) / 2.0;
  const double x = (out.fraction + (moon_delta_au - 0.0015081966) / 0.00120240348) / 2.0;
  out.magnitude = -2.5 * (1.0 - x) - 12.9 * x;
  return out;
}

Planet planet(double r, double delta, double big_r, double lon, double lat, double sun_lon,
              double sun_lat) {
  Planet out;
  out.bright_limb_deg = coordinate_transform::position_angle(sun_lon, sun_lat, lon, lat);
  out.phase_angle_deg =
      std::acos((r * r + delta * delta - big_r * big_r) / (2.0 * r * delta)) * kRadToDeg;
  // Equals (1 + cos i) / 2 with the cosine above put in: r = 1.5, delta = 0.5, R = 1 gives i = 0
  // and a fraction of 1.
  out.fraction = ((r + delta) * (r + delta) - big_r * big_r) / (4.0 * r * delta);
  return out;
}

}  // namespace qoraa::illumination
