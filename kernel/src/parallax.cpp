/*
 * Shifts a geocentric right ascension and declination to those seen by an observer, whose offsets
 * from the Earth's centre, in equatorial radii, come from geocentre().
 */
#include "parallax.h"

#include <cmath>

#include "angles.h"

namespace qoraa::parallax {

Geocentre geocentre(double lat_deg, double height_m) {
  constexpr double kBOverA = 0.99664719;
  constexpr double kEquatorialRadiusM = 6378140.0;
  const double phi = lat_deg * kDegToRad;
  // The reduced latitude gives the point on the ellipsoid; the height is added along the normal
  // there, so its terms use phi instead.
  const double u = std::atan(kBOverA * std::tan(phi));
  return {kBOverA * std::sin(u) + height_m / kEquatorialRadiusM * std::sin(phi),
          std::cos(u) + height_m / kEquatorialRadiusM * std::cos(phi)};
}

Topocentric topocentric(double ra_hours, double dec_deg, double distance_au, double hour_angle_deg,
                        const Geocentre& place) {
  const double rho_sin = place.rho_sin;
  const double rho_cos = place.rho_cos;
  // Sine of the horizontal parallax, inversely proportional to the distance, which must not be
  // zero: 0.00257 au gives about 0.0166, or 0.95 degrees.
  const double sin_pi = std::sin(8.794 * kArcsecToRad) / distance_au;
  const double h = hour_angle_deg * kDegToRad;
  const double d = dec_deg * kDegToRad;
  // 40.2 and 40.3.
  const double denom = std::cos(d) - rho_cos * sin_pi * std::cos(h);
  const double dalpha = std::atan2(-rho_cos * sin_pi * std::sin(h), denom);
  const double dec = std::atan2((std::sin(d) - rho_sin * sin_pi) * std::cos(dalpha), denom);
  return {reduce_hours(ra_hours + dalpha * kRadToDeg / 15.0), dec * kRadToDeg};
}

}  // namespace qoraa::parallax
