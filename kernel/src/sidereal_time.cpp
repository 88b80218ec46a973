#include "sidereal_time.h"

#include "angles.h"
#include "nutation.h"

namespace qoraa::sidereal_time {

// Meeus 12.3 at 0h of the date plus the sidereal rate times the time of day (12.4). The time of
// day is the exact fraction of the Julian Day: going through the calendar split would truncate
// the seconds, and a whole-second JD a hair low would lose a second of sidereal time.
double mean(double jd) {
  const double jd0 = int_part(jd + 0.5) - 0.5;
  const double day_fraction = jd - jd0;
  const double t = (jd0 - 2451545.0) / 36525.0;
  const double theta = 100.46061837 + t * (36000.770053608 + t * (0.000387933 - t / 38710000.0)) +
                       1.00273790935 * 360.0 * day_fraction;
  return reduce_hours(reduce_degrees(theta) / 15.0);
}

double apparent(double jd) {
  return apparent(jd, nutation::at(jd));
}

double apparent(double jd, const nutation::Nutation& n) {
  return reduce_hours(mean(jd) + n.dpsi_arcsec * cos_deg(n.true_eps_deg) / 54000.0);
}

}  // namespace qoraa::sidereal_time
