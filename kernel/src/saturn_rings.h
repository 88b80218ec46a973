// Saturn's rings, Meeus ch. 45: the tilts B (toward the Earth) and B' (toward the Sun), the
// position angle P of the minor axis, the axes a and b of the outer edge of the outer ring, the
// Saturnicentric longitudes U1 (Sun) and U2 (Earth) and their difference dU.
#pragma once

namespace qoraa::saturn_rings {

struct Details {
  double b_deg, b_dash_deg, p_deg;
  double a_arcsec, b_arcsec;
  double delta_u_deg, u1_deg, u2_deg;
};

// At the Julian Day as given (the chapter's method, without conversion of the time scale).
Details at(double jd);

}  // namespace qoraa::saturn_rings
