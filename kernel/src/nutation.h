// Nutation and the obliquity of the ecliptic, Meeus ch. 22 (IAU 1980 theory, 63 terms).
#pragma once

#include "fast_trig.h"

namespace qoraa::nutation {

struct Nutation {
  double dpsi_arcsec;   // nutation in longitude
  double deps_arcsec;   // nutation in obliquity
  double mean_eps_deg;  // mean obliquity (Laskar, Meeus 22.3)
  double true_eps_deg;  // mean obliquity + nutation in obliquity
};

// At a Julian Day (TT for positions; the sidereal time passes its own JD).
Nutation at(double jd);

// The series evaluated once at jd0 and then at nearby moments (the same method as
// moon::Evaluation): exact to a few 1e-16 within about two hours either side (covers()).
class Evaluation {
 public:
  explicit Evaluation(double jd0);
  bool covers(double jd) const;
  Nutation at(double jd) const;
  // at(jd_a) and at(jd_b) in one pass over the terms (a search samples at TT and at UTC).
  void at(double jd_a, double jd_b, Nutation& a, Nutation& b) const;

 private:
  trig::PolySeries<63> series_;
};

// Mean obliquity in degrees, Meeus 22.3, U = T / 100 in units of 10000 Julian years.
double mean_obliquity(double jd);

struct Term {
  double d, m, mp, f, om;  // multiples of D, M, M', F, Omega
  double s0, s1;           // dpsi sine coefficient, 0.0001" and 0.0001" per century
  double c0, c1;           // deps cosine coefficient
};
extern const Term kTerms[63];

}  // namespace qoraa::nutation
