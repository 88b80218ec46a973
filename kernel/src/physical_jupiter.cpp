#include "physical_jupiter.h"

#include <cmath>

#include "angles.h"
#include "coordinate_transform.h"
#include "elliptical.h"
#include "nutation.h"
#include "planetographic.h"
#include "vsop87.h"

namespace qoraa::physical_jupiter {

Details at(double jd) {
  const double d = jd - 2433282.5;
  const double t1 = d / 36525.0;
  // Jupiter's north pole (equator of 1950) and the central meridians of Systems I and II.
  const double a0 = 268.00 + 0.1061 * t1;
  const double d0 = 64.50 - 0.0164 * t1;
  const double w1 = 17.710 + 877.90003539 * d;
  const double w2 = 16.838 + 870.27003539 * d;

  const double tau_m = (jd - 2451545.0) / 365250.0;
  const vsop87::Spherical earth = vsop87::evaluate(vsop87::kEarth, tau_m);
  const double l0 = earth.l_rad * kRadToDeg, big_r = earth.r_au;
  // The light time from a first guess of 5 au.
  const elliptical::Geometric g =
      elliptical::light_time_passes(vsop87::kJupiter, tau_m, earth, 5.0);
  const vsop87::Spherical& j = g.planet;
  const double x = g.x, y = g.y, z = g.z, delta = g.delta;
  const double l = j.l_rad * kRadToDeg, b = j.b_rad * kRadToDeg, r = j.r_au;
  double lambda = std::atan2(y, x) * kRadToDeg;
  double beta = std::atan2(z, std::sqrt(x * x + y * y)) * kRadToDeg;

  const double eps0 = nutation::mean_obliquity(jd);
  // The Sun seen from Jupiter.
  const double as =
      std::atan2(cos_deg(eps0) * sin_deg(l) - sin_deg(eps0) * std::tan(b * kDegToRad), cos_deg(l)) *
      kRadToDeg;
  const double ds =
      std::asin(cos_deg(eps0) * sin_deg(b) + sin_deg(eps0) * cos_deg(b) * sin_deg(l)) * kRadToDeg;
  Details out;
  out.ds = std::asin(-sin_deg(d0) * sin_deg(ds) - cos_deg(d0) * cos_deg(ds) * cos_deg(a0 - as)) *
           kRadToDeg;
  // The Earth seen from Jupiter.
  const auto [alpha, dec, xi] = planetographic::earth_seen_from(x, y, z, eps0, a0, d0);
  out.de =
      std::asin(-sin_deg(d0) * sin_deg(dec) - cos_deg(d0) * cos_deg(dec) * cos_deg(a0 - alpha)) *
      kRadToDeg;
  // The meridians at the time the light left Jupiter.
  out.geometric_w1 = reduce_degrees(w1 - xi - 5.07033 * delta);
  out.geometric_w2 = reduce_degrees(w2 - xi - 5.02626 * delta);
  // The correction for phase, of the sign opposite to sin(l - lambda) (as example 43.a has it).
  double c = kRadToDeg * (2 * r * delta + big_r * big_r - r * r - delta * delta) / (4 * r * delta);
  if (sin_deg(l - lambda) > 0) c = -c;
  out.apparent_w1 = reduce_degrees(out.geometric_w1 + c);
  out.apparent_w2 = reduce_degrees(out.geometric_w2 + c);

  // The position angle of the axis: the pole and Jupiter on the ecliptic, with nutation and
  // aberration, back to the true equator of date.
  const nutation::Nutation n = nutation::at(jd);
  const double e0 = eps0 * kDegToRad;
  const double ar = a0 * kDegToRad, dr = d0 * kDegToRad;
  double lambda0 =
      std::atan2(std::sin(ar) * std::cos(e0) + std::tan(dr) * std::sin(e0), std::cos(ar)) *
      kRadToDeg;
  const double beta0 =
      std::asin(std::sin(dr) * std::cos(e0) - std::cos(dr) * std::sin(e0) * std::sin(ar)) *
      kRadToDeg;
  lambda += 0.005693 * cos_deg(l0 - lambda) / cos_deg(beta);
  beta += 0.005693 * sin_deg(l0 - lambda) * sin_deg(beta);
  const double dpsi = n.dpsi_arcsec / 3600.0;
  lambda0 += dpsi;
  lambda += dpsi;
  const auto pole = coordinate_transform::ecliptic_to_equatorial(lambda0, beta0, n.true_eps_deg);
  const auto body = coordinate_transform::ecliptic_to_equatorial(lambda, beta, n.true_eps_deg);
  out.p = coordinate_transform::position_angle(pole.ra_hours * 15.0, pole.dec_deg,
                                               body.ra_hours * 15.0, body.dec_deg);
  return out;
}

}  // namespace qoraa::physical_jupiter
