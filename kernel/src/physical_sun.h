// Physical ephemeris of the Sun, Meeus ch. 29: the position angle of its rotation axis P, the
// heliographic latitude B0 and longitude L0 of the centre of the disc.
#pragma once

namespace qoraa::physical_sun {

struct Details {
  double p_deg, b0_deg, l0_deg;
};

// At the Julian Day as given (the chapter's method, without conversion of the time scale).
Details at(double jd);

}  // namespace qoraa::physical_sun
