// Lunar perigee and apogee, Meeus ch. 50: the mean apsis (50.1) with the periodic terms of the
// time (table 50.A) and of the parallax (table 50.B), for perigees and apogees apart.
#pragma once

#include <vector>

#include "calendar.h"

namespace qoraa::perigee_apogee {

struct Apsis {
  double jde;              // TT
  double parallax_arcsec;  // equatorial horizontal parallax
  double distance_km;      // 6378.14 / sin(parallax), Earth-Moon centres
};

// k an integer for a perigee, an integer + 0.5 for an apogee (k = 0 the perigee of 1999
// December 22).
Apsis at(double k);

struct YearEntry {
  calendar::DateTime utc;
  float distance_km;
};

// For the integers floor((year - 1999.97) 13.2555) <= k < (year + 1 - 1999.97) 13.2555: the
// perigee k, then the apogee k + 0.5.
std::vector<YearEntry> year_table(int year);

// A periodic term: (coefficient + t_coefficient T) times sin (time) or cos (parallax) of
// d D + m M + f F.
struct Term {
  double coefficient, t_coefficient;
  int d, m, f;
};
inline constexpr int kPerigeeTimeCount = 60;
inline constexpr int kApogeeTimeCount = 32;
inline constexpr int kPerigeeParallaxCount = 46;
inline constexpr int kApogeeParallaxCount = 17;
extern const Term kPerigeeTime[kPerigeeTimeCount];          // days
extern const Term kApogeeTime[kApogeeTimeCount];            // days
extern const Term kPerigeeParallax[kPerigeeParallaxCount];  // arcseconds
extern const Term kApogeeParallax[kApogeeParallaxCount];    // arcseconds

}  // namespace qoraa::perigee_apogee
