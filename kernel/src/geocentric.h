// Apparent geocentric place of any body the kernel models, at a TT Julian Day: the dispatch of
// the Moon (Meeus ch. 47), the Sun (ch. 25) and the planets (ch. 33) that the C interface and
// the event searches share.
#pragma once

#include "body.h"
#include "moon.h"
#include "nutation.h"
#include "sun.h"

namespace qoraa::geocentric {

enum class Model { None, SunOrMoon, Planet };

struct Place {
  Model model = Model::None;        // None: no position model for the code (Star, unknown codes)
  double lon_deg = 0, lat_deg = 0;  // apparent ecliptic of date (the Moon: mean equinox)
  double distance_au = 0;
  double ra_hours = 0, dec_deg = 0;
  // Planets only: light time, the distance of the last light-time pass and the radius vector.
  double light_time_days = 0, last_delta_au = 0, r_au = 0;
};

// Whether the body has a position model: the Moon, the Sun and the planets (the codes Moon to
// Neptune), not a star nor a code outside the list.
inline bool has_model(Body body) {
  return body >= Body::Moon && body <= Body::Neptune;
}

// `n` is the nutation at `jde`: callers that need it again at the same moment (the topocentric
// correction's sidereal time) compute it once.
Place apparent(Body body, double jde, bool high_precision, const nutation::Nutation& n);

// The records of the Moon's and the Sun's places: the Moon's ecliptic place of date turned to RA
// and Dec with the true obliquity of `n`; the Sun's apparent place as it is.
Place from_moon(const moon::Place& m, const nutation::Nutation& n);
// The distance of from_moon()'s record, au.
double from_moon_distance(const moon::Place& m);
Place from_sun(const sun::Place& s);

inline Place apparent(Body body, double jde, bool high_precision) {
  return apparent(body, jde, high_precision, nutation::at(jde));
}

}  // namespace qoraa::geocentric
