/*
 * Finds where a planet is seen from the Earth by subtracting two heliocentric VSOP87 places, then
 * repeating with the planet set back by the light time. Both functions hold the Earth fixed and
 * build one series evaluation at tau, and each pass turns the latest distance into a light time.
 * apparent stops once two passes agree, then corrects the direction and converts it to RA and
 * declination, while light_time_passes runs a set number of passes and returns the bare geometric
 * vector.
 */
#include "elliptical.h"

#include <cmath>

#include "aberration.h"
#include "angles.h"
#include "coordinate_transform.h"
#include "fk5.h"
#include "nutation.h"

namespace qoraa::elliptical {
namespace {

constexpr double kLightTimePerAu = 0.0057755183;  // days
constexpr double kTolAngleRad = 1e-5 * kDegToRad;
constexpr double kTolRadiusAu = 1e-6;
constexpr int kMaxPasses = 10;  // converges in 3 or 4; the bound only guards against NaN input

}  // namespace

Place apparent(const vsop87::Planet& planet, double jde, const nutation::Nutation& n) {
  const double tau = (jde - 2451545.0) / 365250.0;
  // tau counts Julian millennia for the VSOP87 series and t counts centuries for the corrections:
  // one century after J2000 gives tau = 0.1 and t = 1.
  const double t = tau * 10.0;
  const vsop87::Spherical earth = vsop87::evaluate(vsop87::kEarth, tau);
  const double cb0 = std::cos(earth.b_rad);
  const double x0 = earth.r_au * cb0 * std::cos(earth.l_rad);
  const double y0 = earth.r_au * cb0 * std::sin(earth.l_rad);
  const double z0 = earth.r_au * std::sin(earth.b_rad);

  // The Earth stays at jde; the planet is taken at jde - light time, starting with none, until
  // two successive passes agree to 1e-5 degree in L and B and 1e-6 au in R. The passes after
  // the first reuse its term values, turned to their own time.
  const vsop87::Evaluation series(planet, tau);
  double light_time = 0;
  double last_delta = 0;
  vsop87::Spherical p{}, prev{};
  double x = 0, y = 0, z = 0, delta = 0;
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    p = series.at(tau - light_time / 365250.0);
    const double cb = std::cos(p.b_rad);
    x = p.r_au * cb * std::cos(p.l_rad) - x0;
    y = p.r_au * cb * std::sin(p.l_rad) - y0;
    z = p.r_au * std::sin(p.b_rad) - z0;
    delta = std::sqrt(x * x + y * y + z * z);
    // The first pass has nothing to compare with, as prev is still zero. Leaving here skips the
    // updates below, so last_delta stays the distance behind this pass's light time while delta is
    // the newer one.
    if (pass > 0 && std::abs(p.l_rad - prev.l_rad) <= kTolAngleRad &&
        std::abs(p.b_rad - prev.b_rad) <= kTolAngleRad &&
        std::abs(p.r_au - prev.r_au) <= kTolRadiusAu) {
      break;
    }
    prev = p;
    last_delta = delta;
    light_time = kLightTimePerAu * delta;
  }

  double lon = reduce_degrees(std::atan2(y, x) * kRadToDeg);
  double lat = std::atan2(z, std::sqrt(x * x + y * y)) * kRadToDeg;
  const double sun_lon = earth.l_rad * kRadToDeg + 180.0;
  // Both corrections are taken at the same uncorrected place and summed afterwards, so their order
  // does not matter. Nutation enters the longitude alone, since it moves the equinox along the
  // ecliptic.
  const aberration::Correction ab = aberration::ecliptic(lon, lat, sun_lon, t);
  const fk5::Correction fk = fk5::correction(lon, lat, t);
  lon = reduce_degrees(lon + (ab.dlon_arcsec + fk.dlon_arcsec + n.dpsi_arcsec) / 3600.0);
  lat += (ab.dlat_arcsec + fk.dlat_arcsec) / 3600.0;

  Place out;
  out.lon_deg = lon;
  out.lat_deg = lat;
  out.delta_au = delta;
  out.light_time_days = delta * kLightTimePerAu;
  const auto eq = coordinate_transform::ecliptic_to_equatorial(lon, lat, n.true_eps_deg);
  out.ra_hours = eq.ra_hours;
  out.dec_deg = eq.dec_deg;
  out.last_delta_au = last_delta;
  out.r_au = p.r_au;
  return out;
}

Geometric light_time_passes(const vsop87::Planet& planet, double tau,
                            const vsop87::Spherical& earth, double first_delta_au) {
  const vsop87::Evaluation series(planet, tau);
  const double ex = earth.r_au * std::cos(earth.b_rad) * std::cos(earth.l_rad);
  const double ey = earth.r_au * std::cos(earth.b_rad) * std::sin(earth.l_rad);
  const double ez = earth.r_au * std::sin(earth.b_rad);
  Geometric g{};
  g.delta = first_delta_au;
  for (int pass = 0; pass < 3; ++pass) {
    // Set before delta is renewed, so on return it belongs to the distance of the pass before. A
    // first guess of 1 au looks back 0.00578 day, about 8.3 minutes.
    g.light_time_days = kLightTimePerAu * g.delta;
    g.planet = series.at(tau - g.light_time_days / 365250.0);
    const double cb = std::cos(g.planet.b_rad);
    g.x = g.planet.r_au * cb * std::cos(g.planet.l_rad) - ex;
    g.y = g.planet.r_au * cb * std::sin(g.planet.l_rad) - ey;
    g.z = g.planet.r_au * std::sin(g.planet.b_rad) - ez;
    g.delta = std::sqrt(g.x * g.x + g.y * g.y + g.z * g.z);
  }
  return g;
}

}  // namespace qoraa::elliptical
