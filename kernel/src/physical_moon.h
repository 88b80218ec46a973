// Physical ephemeris of the Moon, Meeus ch. 53: the optical librations l', b', the physical
// librations l'', b'', the total librations l, b and the position angle of the axis P, seen from
// the Earth's centre or from a place; and the selenographic position of the Sun.
#pragma once

namespace qoraa::physical_moon {

struct Details {
  double l_dash, b_dash, l_dash2, b_dash2, l, b, p;  // degrees
};

// At the Julian Day as given (the chapter's method, without conversion of the time scale).
Details geocentric(double jd);

// For a place (longitude positive west, latitude; sea level): the librations and P of the
// topocentric place of the Moon (ch. 40), by the chapter's rigorous route.
Details topocentric(double jd, double lon_west_deg, double lat_deg);

struct Sun {
  double l0, b0, c0;  // selenographic longitude and latitude of the Sun, colongitude (degrees)
};
Sun selenographic_sun(double jd);

}  // namespace qoraa::physical_moon
