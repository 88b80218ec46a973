// Illuminated fraction, phase angle and bright limb, Meeus ch. 41 (planets) and ch. 48 (the
// Moon), with the Moon's brightness blend of the app.
#pragma once

namespace qoraa::illumination {

struct Moon {
  double magnitude;
  double fraction;            // k, 0..1
  double position_angle_deg;  // of the bright limb, [0, 360)
  double phase_angle_deg;     // [0, 360)
};

// From the apparent places of the Sun (RA hours, Dec, R au) and the Moon (RA hours, Dec, Delta au).
// The magnitude is -2.5 (1 - x) - 12.9 x with x = (k + (Delta - 0.0015081966) / 0.00120240348)/2,
// a blend by the lit fraction and the distance, not clamped.
Moon moon(double sun_ra_h, double sun_dec, double sun_r_au, double moon_ra_h, double moon_dec,
          double moon_delta_au);

struct Planet {
  double fraction;         // k = ((r + Delta)^2 - R^2) / (4 r Delta), Meeus 41.2
  double phase_angle_deg;  // i, Meeus 41.1
  double bright_limb_deg;  // Meeus 48.5 on ecliptic coordinates, [0, 360)
};

// From the planet's r and Delta, the Earth-Sun R (au), and the apparent ecliptic longitudes and
// latitudes of the planet and the Sun (degrees).
Planet planet(double r, double delta, double big_r, double lon, double lat, double sun_lon,
              double sun_lat);

}  // namespace qoraa::illumination
