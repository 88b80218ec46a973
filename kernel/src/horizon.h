// The observer's view of a geocentric place: the topocentric correction with its hour angle read
// from the sidereal time at the place's TT (Meeus ch. 40), and the azimuth and refracted altitude
// at a UTC moment (ch. 13 and 16). The C interface and the event searches share these, so that
// a searched event sits exactly where the exported functions put the body.
#pragma once

#include "nutation.h"
#include "parallax.h"

namespace qoraa::horizon {

// Topocentric (RA hours, Dec) of a geocentric (RA hours, Dec, distance au) computed at `tt`;
// `n_at_tt` is the nutation at `tt` (for the apparent sidereal time). Longitude positive west.
parallax::Topocentric topocentric(double ra_hours, double dec_deg, double distance_au, double tt,
                                  const nutation::Nutation& n_at_tt, double lon_west_deg,
                                  double lat_deg, double height_m);

// An observer's place with what the conversions derive from it alone, for callers that convert
// many moments for one place.
struct Site {
  double lon_west_deg, lat_deg, height_m;
  double sin_lat, cos_lat;
  parallax::Geocentre geocentre;
};
Site site(double lon_west_deg, double lat_deg, double height_m);

// topocentric() and horizontal() below for a Site (the same arithmetic).
parallax::Topocentric topocentric(double ra_hours, double dec_deg, double distance_au, double tt,
                                  const nutation::Nutation& n_at_tt, const Site& place);

struct Horizontal {
  double azimuth_deg;   // from the north through east, [0, 360)
  double altitude_deg;  // with refraction
};

// Azimuth and refracted altitude of (RA hours, Dec) at the UTC Julian Day `jd`, for the
// pressure (mbar) and temperature (degrees C) of the refraction's scale.
Horizontal horizontal(double jd, double ra_hours, double dec_deg, double lon_west_deg,
                      double lat_deg, double pressure_mbar, double temperature_c);

// The same for a Site with `n_at_jd`, the nutation at `jd`, already at hand.
Horizontal horizontal(double jd, const nutation::Nutation& n_at_jd, double ra_hours, double dec_deg,
                      const Site& place, double pressure_mbar, double temperature_c);

// topocentric() and then horizontal() for a geocentric direction given as the unit vector u of
// the equator and equinox of date (x to the equinox, z to the north pole) at `distance_au`: the
// hour angle of the correction from the apparent sidereal time at the place's TT, the horizontal
// place at the sidereal time of the UTC moment, passed as the sine and cosine of the local
// sidereal angle at TT (theta_tt - longitude west) and of the change of sidereal time between the
// two. The same to rounding, by rotating the vector where those turn it to angles and back: a
// search's samples convert many nearby places.
struct Turns {
  double sin_lst, cos_lst;    // local sidereal angle at TT
  double sin_turn, cos_turn;  // theta(UTC moment) - theta(TT)
};
// The two angles in radians, and their sines and cosines by libm.
inline double lst_angle(double theta_tt_hours, const Site& place) {
  return (theta_tt_hours - place.lon_west_deg / 15.0) * 15.0 * (3.141592653589793 / 180.0);
}
inline double turn_angle(double theta_tt_hours, double theta_hours) {
  return (theta_hours - theta_tt_hours) * 15.0 * (3.141592653589793 / 180.0);
}
Turns turns(double theta_tt_hours, double theta_hours, const Site& place);
Horizontal horizontal_of_direction(double ux, double uy, double uz, double distance_au,
                                   const Turns& turns, const Site& place, double pressure_mbar,
                                   double temperature_c);

}  // namespace qoraa::horizon
