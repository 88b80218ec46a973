// Topocentric place, Meeus ch. 11 (rho sin phi', rho cos phi') and ch. 40 (40.2, 40.3).
#pragma once

namespace qoraa::parallax {

struct Topocentric {
  double ra_hours;  // [0, 24)
  double dec_deg;
};

// Geocentric (RA hours, Dec degrees) at `distance_au`, seen from latitude `lat_deg` at
// `height_m` above the ellipsoid, with the geocentric hour angle `hour_angle_deg`.
Topocentric topocentric(double ra_hours, double dec_deg, double distance_au, double hour_angle_deg,
                        double lat_deg, double height_m);

}  // namespace qoraa::parallax
