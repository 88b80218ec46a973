#include "saturn_rings.h"

#include <cmath>

#include "angles.h"
#include "coordinate_transform.h"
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
  const double l0 = earth.l_rad, b0 = earth.b_rad, r0 = earth.r_au;
  // Saturn at the time the light left it: three passes of the light time, the later ones turned
  // from the first by angle addition.
  const vsop87::Evaluation saturn(vsop87::kSaturn, tau);
  vsop87::Spherical s{};
  double x = 0, y = 0, z = 0, delta = 0;
  for (int pass = 0; pass < 3; ++pass) {
    s = saturn.at(tau - 0.0057755183 * delta / 365250.0);
    x = s.r_au * std::cos(s.b_rad) * std::cos(s.l_rad) - r0 * std::cos(b0) * std::cos(l0);
    y = s.r_au * std::cos(s.b_rad) * std::sin(s.l_rad) - r0 * std::cos(b0) * std::sin(l0);
    z = s.r_au * std::sin(s.b_rad) - r0 * std::sin(b0);
    delta = std::sqrt(x * x + y * y + z * z);
  }
  const double lambda = std::atan2(y, x) * kRadToDeg;
  const double beta = std::atan2(z, std::sqrt(x * x + y * y)) * kRadToDeg;

  const double si = sin_deg(i), ci = cos_deg(i);
  Details out;
  out.b_deg =
      std::asin(si * cos_deg(beta) * sin_deg(lambda - omega) - ci * sin_deg(beta)) * kRadToDeg;
  out.a_arcsec = 375.35 / delta;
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
  double lambda0 = omega - 90.0;
  const double beta0 = 90.0 - i;
  const double sun_lon = l0 * kRadToDeg;
  double lam = lambda + 0.005693 * cos_deg(sun_lon - lambda) / cos_deg(beta);
  const double bet = beta + 0.005693 * sin_deg(sun_lon - lambda) * sin_deg(beta);
  lambda0 += n.dpsi_arcsec / 3600.0;
  lam += n.dpsi_arcsec / 3600.0;
  const auto pole = coordinate_transform::ecliptic_to_equatorial(lambda0, beta0, n.true_eps_deg);
  const auto body = coordinate_transform::ecliptic_to_equatorial(lam, bet, n.true_eps_deg);
  const double da = (pole.ra_hours - body.ra_hours) * 15.0;
  out.p_deg = std::atan2(cos_deg(pole.dec_deg) * sin_deg(da),
                         sin_deg(pole.dec_deg) * cos_deg(body.dec_deg) -
                             cos_deg(pole.dec_deg) * sin_deg(body.dec_deg) * cos_deg(da)) *
              kRadToDeg;
  return out;
}

}  // namespace qoraa::saturn_rings
