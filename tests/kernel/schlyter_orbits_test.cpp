// Schlyter's low-precision places against the VSOP87D series of the kernel, 1950–2050: within
// the minute or two of arc the method promises.
#include "schlyter_orbits.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/unit_matchers.h"
#include "vsop87.h"

namespace {

using namespace qoraa;
using schlyter_orbits::Orbit;

TEST(SchlyterOrbits, PlacesOfDateAgreeWithVsop87) {
  struct Case {
    Orbit orbit;
    const vsop87::Planet& series;
    unit_matchers::Angle lon, lat;
    // Largest allowed |r ratio - 1|, without unit: Jupiter's 2e-3 at about 5.2 au lets the
    // distance differ by about 0.01 au.
    double r_relative;
  };
  // The Sun's orbit is paired with the Earth's series and no 180° turn, because kSun yields the
  // Earth's heliocentric place.
  const Case cases[] = {
      {schlyter_orbits::kSun, vsop87::kEarth, 1_arcmin, 0.1_arcmin, 2e-4},
      {schlyter_orbits::kMercury, vsop87::kMercury, 1_arcmin, 0.1_arcmin, 1e-4},
      {schlyter_orbits::kVenus, vsop87::kVenus, 1_arcmin, 0.1_arcmin, 1e-4},
      {schlyter_orbits::kMars, vsop87::kMars, 2_arcmin, 0.1_arcmin, 3e-4},
      {schlyter_orbits::kJupiter, vsop87::kJupiter, 2_arcmin, 0.5_arcmin, 2e-3},
      {schlyter_orbits::kSaturn, vsop87::kSaturn, 2.5_arcmin, 0.7_arcmin, 6e-3},
      {schlyter_orbits::kUranus, vsop87::kUranus, 2.5_arcmin, 0.2_arcmin, 2e-3},
      {schlyter_orbits::kNeptune, vsop87::kNeptune, 2_arcmin, 0.1_arcmin, 1e-3},
  };
  for (const Case& c : cases) {
    // 36525 days in steps of 211.7 give 173 dates per body.
    for (double jd = 2433282.5; jd < 2469807.5; jd += 211.7) {
      // The two models count time differently: days from 2451543.5 here, Julian millennia from
      // 2451545.0 below. The first date gives -18261 days and -0.05 millennia. Swapping the epochs
      // would shift Mercury by about 6° (1.5 days of motion).
      const schlyter_orbits::Place p = schlyter_orbits::of_date(c.orbit, jd - 2451543.5);
      const vsop87::Spherical v = vsop87::evaluate(c.series, (jd - 2451545.0) / 365250.0);
      const double deg = 180 / 3.141592653589793;
      EXPECT_ANGLE_NEAR(p.lon_deg, v.l_rad * deg, c.lon) << c.orbit << " " << jd;
      EXPECT_ANGLE_NEAR(p.lat_deg, v.b_rad * deg, c.lat) << c.orbit << " " << jd;
      EXPECT_NEAR(p.r_au / v.r_au, 1, c.r_relative) << c.orbit << " " << jd;
    }
  }
}

}  // namespace
