/*
 * Turns ecliptic directions into equatorial ones and equatorial into horizontal, and finds the
 * bearing from one place to another. Right ascension, azimuth and bearing come from atan2, which
 * takes the quadrant from the signs of its arguments; declination and altitude come from asin.
 */
#include "coordinate_transform.h"

#include <cmath>

#include "angles.h"

namespace qoraa::coordinate_transform {

Equatorial ecliptic_to_equatorial(double lon_deg, double lat_deg, double eps_deg) {
  const double l = lon_deg * kDegToRad;
  const double b = lat_deg * kDegToRad;
  const double e = eps_deg * kDegToRad;
  const double sl = std::sin(l), cl = std::cos(l);
  const double sb = std::sin(b), cb = std::cos(b);
  const double se = std::sin(e), ce = std::cos(e);
  // cos(beta) times 13.3's numerator: the same angle, no division by cos(beta) near the poles.
  const double ra = std::atan2(sl * ce * cb - sb * se, cl * cb);
  const double dec = std::asin(sb * ce + cb * se * sl);
  // atan2 spans -180 to 180 degrees, so ecliptic longitude 270 at latitude 0 gives -90, then -6
  // hours, which is reduced to 18.
  return {reduce_hours(ra * kRadToDeg / 15.0), dec * kRadToDeg};
}

Horizontal equatorial_to_horizontal(double hour_angle_deg, double dec_deg, double lat_deg) {
  const double p = lat_deg * kDegToRad;
  return equatorial_to_horizontal(hour_angle_deg, dec_deg, std::sin(p), std::cos(p));
}

Horizontal equatorial_to_horizontal(double hour_angle_deg, double dec_deg, double sin_lat,
                                    double cos_lat) {
  const double h = hour_angle_deg * kDegToRad;
  const double d = dec_deg * kDegToRad;
  // The azimuth is left unreduced, within -180 to 180: negative values lie east of the south.
  const double a = std::atan2(std::sin(h), std::cos(h) * sin_lat - std::tan(d) * cos_lat);
  const double alt = std::asin(sin_lat * std::sin(d) + cos_lat * std::cos(d) * std::cos(h));
  return {a * kRadToDeg, alt * kRadToDeg};
}

// Right ascensions go in as degrees, so a value in hours needs a factor of 15 first. From (0, 0)
// to (10, 0) the angle is 90, due east.
double position_angle(double a1, double d1, double a2, double d2) {
  return reduce_degrees(
      std::atan2(cos_deg(d1) * sin_deg(a1 - a2),
                 sin_deg(d1) * cos_deg(d2) - cos_deg(d1) * sin_deg(d2) * cos_deg(a1 - a2)) *
      kRadToDeg);
}

}  // namespace qoraa::coordinate_transform
