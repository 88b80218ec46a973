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

}  // namespace qoraa::horizon
