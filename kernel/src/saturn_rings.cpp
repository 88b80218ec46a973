/*
 * Solves Saturn's light time once, then projects two directions onto the ring plane: the
 * geocentric one for B, U2 and the axes, the heliocentric one, shifted for aberration, for B' and
 * U1. The position angle comes last, from apparent places of the ring's pole and of Saturn that
 * the other results don't use.
 */
#include "saturn_rings.h"

#include <cmath>

#include "angles.h"
#include "coordinate_transform.h"
#include "elliptical.h"
#include "nutation.h"
#include "vsop87.h"

namespace qoraa::saturn_rings {

Details at(double jd) {
  const double t = (jd - 2451545.0) / 36525.0;
  // Inclination and node of the plane of the ring on the ecliptic of date (45.1).
  const double i = 28.075216 - 0.012998 * t + 0.000004 * t * t;
  const double omega = 169.508470 + 1.394681 * t + 0.000412 * t * t;

  const double tau = (jd - 2451545.0) / 365250.0;
  const vsop87::Spherical earth = vsop87::evaluate(vsop87::kEarth, tau);
  const double l0 = earth.l_rad;
  // Saturn at the time the light left it.
  const elliptical::Geometric g = elliptical::light_time_passes(vsop87::kSaturn, tau, earth, 0.0);
  const vsop87::Spherical& s = g.planet;
  const double x = g.x, y = g.y, z = g.z, delta = g.delta;
  const double lambda = std::atan2(y, x) * kRadToDeg;
  const double beta = std::atan2(z, std::sqrt(x * x + y * y)) * kRadToDeg;

  const double si = sin_deg(i), ci = cos_deg(i);
  Details out;
  // The sine is the component of the ring's pole along the line from Saturn to the Earth, so B is
  // positive on the pole's side of the plane. With beta = 0 and lambda - omega = 90, B equals i.
  out.b_deg =
      std::asin(si * cos_deg(beta) * sin_deg(lambda - omega) - ci * sin_deg(beta)) * kRadToDeg;
  out.a_arcsec = 375.35 / delta;
  // The absolute tilt keeps b non-negative from either side: delta = 9 and B = -20 give a = 41.7
  // and b = 14.3.
  out.b_arcsec = out.a_arcsec * std::sin(std::abs(out.b_deg) * kDegToRad);

  // Saturn's heliocentric place corrected for the aberration of the Sun's light (45.2).
  const double l = s.l_rad * kRadToDeg, b = s.b_rad * kRadToDeg;
  const double node = 113.6655 + 0.8771 * t;
  const double l_dash = l - 0.01759 / s.r_au;
  const double b_dash = b - 0.000764 * cos_deg(l - node) / s.r_au;
  out.b_dash_deg =
      std::asin(si * cos_deg(b_dash) * sin_deg(l_dash - omega) - ci * sin_deg(b_dash)) * kRadToDeg;
  out.u1_deg = reduce_degrees(
      std::atan2(si * sin_deg(b_dash) + ci * cos_deg(b_dash) * sin_deg(l_dash - omega),
                 cos_deg(b_dash) * cos_deg(l_dash - omega)) *
      kRadToDeg);
  out.u2_deg =
      reduce_degrees(std::atan2(si * sin_deg(beta) + ci * cos_deg(beta) * sin_deg(lambda - omega),
                                cos_deg(beta) * cos_deg(lambda - omega)) *
                     kRadToDeg);
  out.delta_u_deg = std::abs(out.u1_deg - out.u2_deg);

  // The position angle: the ring's pole and Saturn, both apparent (aberration and nutation).
  const nutation::Nutation n = nutation::at(jd);
  // The pole lies 90 degrees behind the node in longitude, at the complement of i in latitude.
  double lambda0 = omega - 90.0;
  const double beta0 = 90.0 - i;
  const double sun_lon = l0 * kRadToDeg;
  double lam = lambda + 0.005693 * cos_deg(sun_lon - lambda) / cos_deg(beta);
  const double bet = beta + 0.005693 * sin_deg(sun_lon - lambda) * sin_deg(beta);
  // Nutation shifts the pole and Saturn by the same longitude, to match the true obliquity in both
  // conversions below.
  lambda0 += n.dpsi_arcsec / 3600.0;
  lam += n.dpsi_arcsec / 3600.0;
  const auto pole = coordinate_transform::ecliptic_to_equatorial(lambda0, beta0, n.true_eps_deg);
  const auto body = coordinate_transform::ecliptic_to_equatorial(lam, bet, n.true_eps_deg);
  // Within (-180, 180], as the chapter gives P.
  out.p_deg = coordinate_transform::position_angle(pole.ra_hours * 15.0, pole.dec_deg,
                                                   body.ra_hours * 15.0, body.dec_deg);
  // For example 350 becomes -10, while exactly 180 stays.
  if (out.p_deg > 180.0) out.p_deg -= 360.0;
  return out;
}

}  // namespace qoraa::saturn_rings
