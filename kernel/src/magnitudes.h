// Visual magnitudes of the Sun and the planets, Meeus ch. 41 (the Astronomical Almanac 1984
// formulae).
#pragma once

#include "body.h"

namespace qoraa::magnitudes {

// -26.74 - 2.5 log10(R^2), R the Sun's distance in au.
double sun(double r_au);

// A planet's magnitude (Mercury to Neptune) from r, Delta (au) and the phase angle i
// (degrees); Saturn also takes its ring tilt B and the difference of the Saturnicentric
// longitudes of the Sun and the Earth dU (degrees, Meeus ch. 45). False for the Sun, the Moon
// and any other code.
bool planet(Body body, double r, double delta, double i_deg, double saturn_b_deg,
            double saturn_du_deg, double& magnitude);

}  // namespace qoraa::magnitudes
