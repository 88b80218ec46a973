// Evaluation of the truncated VSOP87D series of Meeus, Appendix III (ch. 32).
#pragma once

namespace qoraa::vsop87 {

// A planet's series as three parallel arrays (A, B, C of A cos(B + C t)), L0..L5, B0..B5,
// R0..R5 one after the other; counts[variable][power] terms each (0 where absent).
struct Planet {
  const double* a;
  const double* b;
  const double* c;
  int counts[3][6];
};

// Generated tables (vsop87_<planet>.cpp, by tools/vsop87_tables.py).
extern const Planet kMercury, kVenus, kEarth, kMars, kJupiter, kSaturn, kUranus, kNeptune;

struct Spherical {
  double l_rad;  // heliocentric ecliptic longitude of date, not reduced
  double b_rad;  // latitude
  double r_au;   // radius vector
};

// L, B, R at tau Julian millennia of TT from J2000.
Spherical evaluate(const Planet& planet, double tau);

}  // namespace qoraa::vsop87
