#include "physical_sun.h"

#include <cmath>

#include "angles.h"
#include "nutation.h"
#include "vsop87.h"

namespace qoraa::physical_sun {

Details at(double jd) {
  const double theta = reduce_degrees((jd - 2398220.0) * 360.0 / 25.38);
  constexpr double kI = 7.25;  // inclination of the solar equator on the ecliptic
  const double k = 73.6667 + 1.3958333 * (jd - 2396758.0) / 36525.0;
  // The Sun's apparent longitude with aberration but without nutation (VSOP87 as printed, no
  // FK5 step), then with nutation; the true obliquity.
  const vsop87::Spherical earth = vsop87::evaluate(vsop87::kEarth, (jd - 2451545.0) / 365250.0);
  const double lambda =
      reduce_degrees(earth.l_rad * kRadToDeg + 180.0 - 20.4898 / 3600.0 / earth.r_au);
  const nutation::Nutation n = nutation::at(jd);
  const double lambda_dash = lambda + n.dpsi_arcsec / 3600.0;
  const double x = std::atan(-cos_deg(lambda_dash) * std::tan(n.true_eps_deg * kDegToRad));
  const double y = std::atan(-cos_deg(lambda - k) * std::tan(kI * kDegToRad));
  Details out;
  out.p_deg = (x + y) * kRadToDeg;
  out.b0_deg = std::asin(sin_deg(lambda - k) * sin_deg(kI)) * kRadToDeg;
  // tan eta = tan(lambda - K) cos I, eta in the quadrant of lambda - K.
  const double eta =
      std::atan2(-sin_deg(lambda - k) * cos_deg(kI), -cos_deg(lambda - k)) * kRadToDeg;
  out.l0_deg = reduce_degrees(eta - theta);
  return out;
}

}  // namespace qoraa::physical_sun
