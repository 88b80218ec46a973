// Ecliptic, equatorial and horizontal coordinates, Meeus ch. 13.
#pragma once

namespace qoraa::coordinate_transform {

struct Equatorial {
  double ra_hours;  // [0, 24)
  double dec_deg;
};

// Meeus 13.3 and 13.4: ecliptic longitude and latitude (degrees) to RA and declination with
// the obliquity eps (degrees).
Equatorial ecliptic_to_equatorial(double lon_deg, double lat_deg, double eps_deg);

struct Horizontal {
  double azimuth_south_deg;  // measured from the south, westward (Meeus's convention)
  double altitude_deg;
};

// Meeus 13.5 and 13.6 for the hour angle H (degrees), declination and latitude (degrees).
Horizontal equatorial_to_horizontal(double hour_angle_deg, double dec_deg, double lat_deg);

// The same with the sine and cosine of the latitude at hand.
Horizontal equatorial_to_horizontal(double hour_angle_deg, double dec_deg, double sin_lat,
                                    double cos_lat);

}  // namespace qoraa::coordinate_transform
