// Apparent place of a planet by elliptic motion, Meeus ch. 33: VSOP87 heliocentric places of
// the planet and the Earth, light time by iteration, annual aberration (ch. 23), FK5 (ch. 32)
// and nutation (ch. 22).
#pragma once

#include "nutation.h"
#include "vsop87.h"

namespace qoraa::elliptical {

struct Place {
  double lon_deg, lat_deg;  // apparent ecliptic of date
  double delta_au;          // Earth-planet distance from the final geocentric x, y, z
  double light_time_days;   // delta_au * 0.0057755183
  double ra_hours, dec_deg;
  double last_delta_au;  // the distance that set the light time of the last pass
  double r_au;           // the planet's radius vector of the last pass
};

// `n` is the nutation at `jde`.
Place apparent(const vsop87::Planet& planet, double jde, const nutation::Nutation& n);

inline Place apparent(const vsop87::Planet& planet, double jde) {
  return apparent(planet, jde, nutation::at(jde));
}

// A planet seen from the Earth the way the physical-ephemeris chapters take it (Meeus chs. 42, 43,
// 45): the Earth's heliocentric place at tau (Julian millennia of the date as given), the planet
// at tau less the light time after three passes from a first distance guess, and the geocentric
// ecliptic rectangular vector between them (au).
struct Geometric {
  vsop87::Spherical planet;  // heliocentric, at the time the light left it
  double x, y, z, delta;     // geocentric, au
  double light_time_days;    // of the last pass
};
Geometric light_time_passes(const vsop87::Planet& planet, double tau,
                            const vsop87::Spherical& earth, double first_delta_au);

}  // namespace qoraa::elliptical
