// Geocentric place of the Moon, Meeus ch. 47 (ELP-2000/82 truncated by Meeus: 60 terms in
// longitude and distance, 60 in latitude, the eccentricity factor E and the additive terms
// A1, A2, A3).
#pragma once

#include "fast_trig.h"

namespace qoraa::moon {

struct Place {
  double lon_deg;  // geocentric ecliptic longitude, mean equinox of date (no nutation)
  double lat_deg;
  double distance_km;  // Earth-Moon centres
};

Place geocentric(double jde);

// The fundamental arguments of ch. 47 in degrees, not reduced: the mean elongation D, the Sun's
// and the Moon's mean anomalies M and M', the argument of latitude F, the mean longitude of the
// ascending node Omega (47.7), and the eccentricity factor E.
struct Arguments {
  double d, m, mp, f, omega, e;
};
Arguments arguments(double jde);

// The series evaluated once at jde0 and then at nearby moments, as a search walking the time
// axis needs: every argument's sine and cosine are kept and turned by angle addition, exact to a
// few 1e-16 within about two hours either side (covers()); farther moments need a new one.
class Evaluation {
 public:
  static constexpr int kArguments = 129;  // the two tables and the nine additive terms
  explicit Evaluation(double jde0);
  bool covers(double jde) const;
  Place at(double jde) const;

 private:
  trig::PolySeries<kArguments> series_;
};

struct LonDistTerm {
  double d, m, mp, f;  // multiples of D, M, M', F
  double l;            // sine coefficient of the longitude, 1e-6 degree
  double r;            // cosine coefficient of the distance, 1e-3 km
};
struct LatTerm {
  double d, m, mp, f;
  double b;  // sine coefficient of the latitude, 1e-6 degree
};
extern const LonDistTerm kLonDistTerms[60];
extern const LatTerm kLatTerms[60];

}  // namespace qoraa::moon
