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
  double max_frequency;  // the largest |C|, rad per millennium
};

// Generated tables (vsop87_<planet>.cpp, by tools/vsop87_tables.py).
extern const Planet kMercury, kVenus, kEarth, kMars, kJupiter, kSaturn, kUranus, kNeptune;

inline constexpr int kMaxTerms = 1024;  // the largest table (Saturn) has 632

struct Spherical {
  double l_rad;  // heliocentric ecliptic longitude of date, not reduced
  double b_rad;  // latitude
  double r_au;   // radius vector
};

// L, B, R at tau Julian millennia of TT from J2000.
Spherical evaluate(const Planet& planet, double tau);

// The series evaluated once at tau0 and then at nearby times, as the light-time passes need:
// every term's cosine and sine are kept, and a later time only turns them by the term's
// frequency times the shift (angle addition), exact to a few 1e-16. Shifts too large for that
// (|C dtau| > 0.01) are evaluated in full; light time keeps every planet below 0.006.
class Evaluation {
 public:
  Evaluation(const Planet& planet, double tau0);
  Spherical at(double tau) const;

 private:
  const Planet& planet_;
  double tau0_;
  int total_;
  Spherical base_;
  double ca_[kMaxTerms];
  double sa_[kMaxTerms];
};

}  // namespace qoraa::vsop87
