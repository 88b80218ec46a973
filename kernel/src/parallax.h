// Topocentric place, Meeus ch. 11 (rho sin phi', rho cos phi') and ch. 40 (40.2, 40.3).
#pragma once

namespace qoraa::parallax {

struct Topocentric {
  double ra_hours;  // [0, 24)
  double dec_deg;
};

// The observer's place relative to the Earth's centre (Meeus ch. 11): rho sin phi' and
// rho cos phi' for latitude `lat_deg` and `height_m` above the ellipsoid.
struct Geocentre {
  double rho_sin, rho_cos;
};
Geocentre geocentre(double lat_deg, double height_m);

// Geocentric (RA hours, Dec degrees) at `distance_au`, seen from the place, with the geocentric
// hour angle `hour_angle_deg`.
Topocentric topocentric(double ra_hours, double dec_deg, double distance_au, double hour_angle_deg,
                        const Geocentre& place);

inline Topocentric topocentric(double ra_hours, double dec_deg, double distance_au,
                               double hour_angle_deg, double lat_deg, double height_m) {
  return topocentric(ra_hours, dec_deg, distance_au, hour_angle_deg, geocentre(lat_deg, height_m));
}

}  // namespace qoraa::parallax
