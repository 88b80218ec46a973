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

// The position angle of the direction to (a1, d1) at the place (a2, d2), from the north through
// east, degrees in [0, 360) (the tan P form of Meeus chs. 42, 43, 45 and 48.5).
double position_angle(double a1_deg, double d1_deg, double a2_deg, double d2_deg);

}  // namespace qoraa::coordinate_transform
