// Visual magnitudes of the Sun and the planets, Meeus ch. 41 (the Astronomical Almanac 1984
// formulae).
#pragma once

namespace qoraa::magnitudes {

// -26.74 - 2.5 log10(R^2), R the Sun's distance in au.
double sun(double r_au);

// The planet's magnitude (CBODY code 2, 3, 5..9) from r, Delta (au) and the phase angle i
// (degrees); Saturn also takes its ring tilt B and the difference of the Saturnicentric
// longitudes of the Sun and the Earth dU (degrees, Meeus ch. 45). False for other codes.
bool planet(int body, double r, double delta, double i_deg, double saturn_b_deg,
            double saturn_du_deg, double& magnitude);

}  // namespace qoraa::magnitudes
