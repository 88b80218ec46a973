// Annual aberration, Meeus ch. 23 (ecliptic form) and the Sun's aberration of ch. 25.
#pragma once

namespace qoraa::aberration {

struct Correction {
  double dlon_arcsec, dlat_arcsec;
};

// Aberration of a body at ecliptic (lon, lat) degrees; sun_lon_deg is the Sun's true geometric
// longitude, t Julian centuries of TT from J2000 (Meeus 23.2 with kappa = 20.49552").
Correction ecliptic(double lon_deg, double lat_deg, double sun_lon_deg, double t);

// The Sun's daily motion in longitude, arcseconds per day (Meeus ch. 25, the series for the
// aberration of higher accuracy); tau in Julian millennia of TT from J2000.
double sun_daily_motion_arcsec(double tau);

// Its terms a sin(b + c tau) (arcseconds, degrees, degrees per millennium), by power of tau
// (aberration_terms.cpp).
struct DailyMotionTerm {
  double a, b, c;
};
extern const double kDailyMotionConstant;
extern const DailyMotionTerm kDailyMotion0[], kDailyMotion1[], kDailyMotion2[], kDailyMotion3[];
extern const int kDailyMotion0Count, kDailyMotion1Count, kDailyMotion2Count, kDailyMotion3Count;

}  // namespace qoraa::aberration
