// The Moon's principal phases, Meeus ch. 49: the mean phase (49.1) with the periodic terms of the
// new Moon, the full Moon or the quarters (with W), and the planetary terms A1 to A14.
#pragma once

#include <vector>

#include "calendar.h"

namespace qoraa::moon_phases {

// JDE (TT) of the true phase k: an integer k (k = 0 the new Moon of 2000 January 6) plus 0 for
// the new Moon, 0.25 the first quarter, 0.5 the full Moon or 0.75 the last quarter.
double true_phase_jde(double k);

struct YearEntry {
  calendar::DateTime utc;  // the UTC calendar split of the JDE
  float phase;             // 0, 0.25, 0.5, 0.75
};

// Every phase k + f for the integers floor((year - 2000) 12.3685) <= k < (year + 1 - 2000)
// 12.3685 and f = 0, 0.25, 0.5, 0.75, in order of k + f: a little wider than the year.
std::vector<YearEntry> year_table(int year);

// A periodic term: coefficient (days) times E^e_power times sin(m M + mp M' + f F + om Omega).
struct Term {
  double coefficient;
  int e_power;
  int m, mp, f, om;
};
inline constexpr int kTermCount = 25;
extern const Term kNewMoonTerms[kTermCount];
extern const Term kFullMoonTerms[kTermCount];
extern const Term kQuarterTerms[kTermCount];

// A planetary term: coefficient (days) times sin(a0 + a1 k + a2 T^2) with the angles in degrees.
struct PlanetaryTerm {
  double a0, a1, a2, coefficient;
};
extern const PlanetaryTerm kPlanetaryTerms[14];

}  // namespace qoraa::moon_phases
