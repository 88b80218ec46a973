// Apparent place of the Sun, Meeus ch. 25 (higher accuracy: VSOP87 Earth, FK5, nutation,
// aberration).
#pragma once

#include "nutation.h"
#include "vsop87.h"

namespace qoraa::sun {

struct Place {
  double lon_deg, lat_deg;  // apparent ecliptic of date
  double r_au;              // the Earth's radius vector
  double ra_hours, dec_deg;
};

// At a TT Julian Day. The aberration is -20.4898"/R, or with high_precision the daily motion
// form -0.005775518 R dlambda of ch. 25.
Place apparent(double jde, bool high_precision, const nutation::Nutation& n);

// The same from the Earth's heliocentric place at jde, already evaluated.
Place from_earth(const vsop87::Spherical& earth, double jde, bool high_precision,
                 const nutation::Nutation& n);

// As above with the nutation at `jde` computed here.
inline Place apparent(double jde, bool high_precision) {
  return apparent(jde, high_precision, nutation::at(jde));
}

}  // namespace qoraa::sun
