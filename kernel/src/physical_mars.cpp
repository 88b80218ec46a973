#include "physical_mars.h"

#include <cmath>

#include "angles.h"
#include "coordinate_transform.h"
#include "elliptical.h"
#include "nutation.h"
#include "planetographic.h"
#include "sun.h"
#include "vsop87.h"

namespace qoraa::physical_mars {
Details at(double jd) {
  const double t = (jd - 2451545.0) / 36525.0;
  // The north pole of Mars on the ecliptic of date.
  const double lambda0 = 352.9065 + 1.17330 * t;
  const double beta0 = 63.2818 - 0.00394 * t;

  const double tau_m = (jd - 2451545.0) / 365250.0;
  const vsop87::Spherical earth = vsop87::evaluate(vsop87::kEarth, tau_m);
  const double l0 = earth.l_rad * kRadToDeg, big_r = earth.r_au;
  const elliptical::Geometric g = elliptical::light_time_passes(vsop87::kMars, tau_m, earth, 0.0);
  const vsop87::Spherical& m = g.planet;
  const double x = g.x, y = g.y, z = g.z, delta = g.delta, tau = g.light_time_days;
  const double l = m.l_rad * kRadToDeg, b = m.b_rad * kRadToDeg, r = m.r_au;
  double lambda = std::atan2(y, x) * kRadToDeg;
  double beta = std::atan2(z, std::sqrt(x * x + y * y)) * kRadToDeg;

  Details out;
  out.de = std::asin(-sin_deg(beta0) * sin_deg(beta) -
                     cos_deg(beta0) * cos_deg(beta) * cos_deg(lambda0 - lambda)) *
           kRadToDeg;
  // The Sun seen from Mars, with the aberration of its light.
  const double node = 49.5581 + 0.7721 * t;
  const double l_dash = l - 0.00697 / r;
  const double b_dash = b - 0.000225 * cos_deg(l - node) / r;
  out.ds = std::asin(-sin_deg(beta0) * sin_deg(b_dash) -
                     cos_deg(beta0) * cos_deg(b_dash) * cos_deg(lambda0 - l_dash)) *
           kRadToDeg;

  // The central meridian.
  const double w = reduce_degrees(11.504 + 350.89200025 * (jd - tau - 2433282.5));
  const double eps0 = nutation::mean_obliquity(jd);
  const auto pole0 = coordinate_transform::ecliptic_to_equatorial(lambda0, beta0, eps0);
  const double a0 = pole0.ra_hours * 15.0, d0 = pole0.dec_deg;
  const double xi = planetographic::earth_seen_from(x, y, z, eps0, a0, d0).xi_deg;
  out.w = reduce_degrees(w - xi);

  // The position angle of the axis: apparent places of the pole and of Mars (aberration,
  // nutation, the true obliquity).
  const nutation::Nutation n = nutation::at(jd);
  lambda += 0.005693 * cos_deg(l0 - lambda) / cos_deg(beta);
  beta += 0.005693 * sin_deg(l0 - lambda) * sin_deg(beta);
  const double dpsi = n.dpsi_arcsec / 3600.0;
  const auto pole =
      coordinate_transform::ecliptic_to_equatorial(lambda0 + dpsi, beta0, n.true_eps_deg);
  const auto body =
      coordinate_transform::ecliptic_to_equatorial(lambda + dpsi, beta, n.true_eps_deg);
  const double ab = body.ra_hours * 15.0, db = body.dec_deg;
  out.p = coordinate_transform::position_angle(pole.ra_hours * 15.0, pole.dec_deg, ab, db);

  // The position angle of the greatest defect of illumination: opposite the Sun's direction on
  // the disc.
  const sun::Place s = sun::apparent(jd, false, n);
  out.x = reduce_degrees(
      coordinate_transform::position_angle(s.ra_hours * 15.0, s.dec_deg, ab, db) + 180.0);
  out.k = ((r + delta) * (r + delta) - big_r * big_r) / (4.0 * r * delta);
  out.d = 9.36 / delta;
  out.q = (1.0 - out.k) * out.d;
  return out;
}

}  // namespace qoraa::physical_mars
