#include "horizon.h"

#include "angles.h"
#include "coordinate_transform.h"
#include "refraction.h"
#include "sidereal_time.h"

namespace qoraa::horizon {

// The hour angle comes from the sidereal time at the record's TT, not at the UTC moment: the
// geocentric record is all the topocentric correction is given, and the app's readings have
// always been made this way (it moves the Moon's place by up to ~20").
parallax::Topocentric topocentric(double ra_hours, double dec_deg, double distance_au, double tt,
                                  const nutation::Nutation& n_at_tt, double lon_west_deg,
                                  double lat_deg, double height_m) {
  const double theta = sidereal_time::apparent(tt, n_at_tt);
  const double hour_angle = (theta - lon_west_deg / 15.0 - ra_hours) * 15.0;
  return parallax::topocentric(ra_hours, dec_deg, distance_au, hour_angle, lat_deg, height_m);
}

Horizontal horizontal(double jd, double ra_hours, double dec_deg, double lon_west_deg,
                      double lat_deg, double pressure_mbar, double temperature_c) {
  return horizontal(jd, nutation::at(jd), ra_hours, dec_deg, lon_west_deg, lat_deg, pressure_mbar,
                    temperature_c);
}

Horizontal horizontal(double jd, const nutation::Nutation& n_at_jd, double ra_hours, double dec_deg,
                      double lon_west_deg, double lat_deg, double pressure_mbar,
                      double temperature_c) {
  const double h = sidereal_time::apparent(jd, n_at_jd) - lon_west_deg / 15.0 - ra_hours;
  const auto hz = coordinate_transform::equatorial_to_horizontal(h * 15.0, dec_deg, lat_deg);
  return {
      reduce_degrees(hz.azimuth_south_deg + 180.0),
      hz.altitude_deg + refraction::arcmin(hz.altitude_deg, pressure_mbar, temperature_c) / 60.0};
}

}  // namespace qoraa::horizon
