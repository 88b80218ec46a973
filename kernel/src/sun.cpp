/*
 * Turns the Earth's heliocentric place into the Sun's apparent one: reverse the direction, apply
 * the FK5 correction, add nutation and aberration to the longitude, then convert to equatorial
 * with the true obliquity. The caller's nutation must belong to the same moment as the Earth's
 * place.
 */
#include "sun.h"

#include "aberration.h"
#include "angles.h"
#include "coordinate_transform.h"
#include "fk5.h"
#include "nutation.h"

namespace qoraa::sun {

Place apparent(double jde, bool high_precision, const nutation::Nutation& n) {
  const double tau = (jde - 2451545.0) / 365250.0;
  return from_earth(vsop87::evaluate(vsop87::kEarth, tau), jde, high_precision, n);
}

Place from_earth(const vsop87::Spherical& earth, double jde, bool high_precision,
                 const nutation::Nutation& n) {
  const double tau = (jde - 2451545.0) / 365250.0;
  const double t = tau * 10.0;
  // Geocentric Sun = heliocentric Earth turned by 180 degrees.
  double lon = reduce_degrees(earth.l_rad * kRadToDeg + 180.0);
  double lat = -earth.b_rad * kRadToDeg;
  const fk5::Correction fk = fk5::correction(lon, lat, t);
  lon += fk.dlon_arcsec / 3600.0;
  lat += fk.dlat_arcsec / 3600.0;
  // Both forms are in arcseconds and negative, setting the Sun back in longitude; at R = 0.9833
  // the short one gives -20.84.
  const double aberration =
      high_precision ? -0.005775518 * earth.r_au * aberration::sun_daily_motion_arcsec(tau)
                     : -20.4898 / earth.r_au;
  Place out;
  out.lon_deg = reduce_degrees(lon + (n.dpsi_arcsec + aberration) / 3600.0);
  out.lat_deg = lat;
  out.r_au = earth.r_au;
  const auto eq =
      coordinate_transform::ecliptic_to_equatorial(out.lon_deg, out.lat_deg, n.true_eps_deg);
  out.ra_hours = eq.ra_hours;
  out.dec_deg = eq.dec_deg;
  return out;
}

}  // namespace qoraa::sun
