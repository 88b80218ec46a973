// How the planets turn: the north pole and the prime meridian of each planet in the ICRS, from
// the body table below and the periodic pole terms of the IAU Working Group on Cartographic
// Coordinates and Rotational Elements (Archinal et al. 2018, the 2015 report) for Mars,
// Jupiter and Neptune.
#pragma once

#include "body.h"
#include "vector3.h"

namespace qoraa::planet_rotation {

// One row of the body table: angles in degrees, pole rates per Julian century, W rate in degrees
// per day, the rotation period in hours (negative for retrograde rotation).
struct Elements {
  double flattening;
  double period_hours;
  double meridian_offset;
  double alpha0, alpha0_rate;
  double delta0, delta0_rate;
  double w0, w_rate;
};

// The row of a planet, or nullptr for the Sun, the Moon and any other code.
const Elements* elements(Body body);

struct Pole {
  double alpha_deg, delta_deg;
};

// The north pole of a planet at t Julian centuries of TT from J2000.0: the table's
// pole with its rates, plus the periodic terms where the planet has them.
Pole pole(Body body, double t);

// The prime-meridian angle W (degrees, not reduced) at the TT Julian Day jde, for a planet at
// delta_au from the Earth. W is counted along the planet's equator from its ascending node on
// the ICRS equator, from an origin shifted by the ecliptic longitude of the pole for rows with
// W0 > 0 (the origin the planets' maps are drawn against); Jupiter's, in its System II, from W0
// with the light time of delta_au.
double prime_meridian(Body body, double jde, double delta_au);

// The unit vector of the prime meridian on the planet's equator, for the pole and W (degrees).
Vector3 prime_meridian_direction(const Pole& pole, double w_deg);

// A periodic pole term: amplitude × sin (for α0) or cos (for δ0) of phase + rate × t, degrees.
struct PeriodicTerm {
  double amplitude, phase, rate;
};
struct PeriodicTerms {
  const PeriodicTerm* alpha;
  int alpha_count;
  const PeriodicTerm* delta;
  int delta_count;
};

// The table's rows in the order of the planets' body codes, and the periodic terms of the same
// planets.
enum Row { kVenus, kMercury, kMars, kJupiter, kSaturn, kUranus, kNeptune, kRowCount };
extern const Elements kTable[kRowCount];
extern const PeriodicTerms kPeriodicTerms[kRowCount];

}  // namespace qoraa::planet_rotation
