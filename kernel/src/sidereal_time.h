// Greenwich sidereal time, Meeus ch. 12 (IAU 1982), with the equation of the equinoxes of ch. 22.
#pragma once

#include "nutation.h"

namespace qoraa::sidereal_time {

// Mean sidereal time in hours [0, 24) at a Julian Day taken as UT1.
double mean(double jd);

// Apparent sidereal time in hours [0, 24): mean + dpsi cos(true eps) / 15.
double apparent(double jd);

// The same with `n`, the nutation at `jd`, already at hand.
double apparent(double jd, const nutation::Nutation& n);

}  // namespace qoraa::sidereal_time
