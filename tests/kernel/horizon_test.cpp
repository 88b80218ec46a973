// The event search's sample by vector rotation equals the exported chain of angles (the Moon's
// RA and Dec, the topocentric correction, the horizontal place) to rounding, the sines and
// cosines it starts from taken by the vectorised pass as the search takes them.
#include "horizon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "angles.h"
#include "fast_trig.h"
#include "geocentric.h"
#include "moon.h"
#include "nutation.h"
#include "sidereal_time.h"

namespace {

using namespace qoraa;

TEST(HorizonOfDirection, EqualsTheTopocentricAndHorizontalChain) {
  struct Case {
    double lon_west, lat, jd_tt;
  };
  const Case cases[] = {
      {-39.8262, 21.4225, 2460676.5}, {0.1, 51.5, 2451545.3},      {151.2, -33.9, 2440000.9},
      {-18.9, 69.6, 2470000.1},       {80.0, -77.8, 2460000.75},   {-10.0, 0.0, 2455197.6},
      {179.9, 89.0, 2459000.2},       {-179.9, -89.0, 2448000.45}, {74.0, 40.7, 2436000.05},
  };
  double worst = 0;
  for (const Case& k : cases) {
    const horizon::Site site = horizon::site(k.lon_west, k.lat, 194.0);
    for (int step = 0; step < 48; ++step) {  // a day, the Moon at every hour angle
      const double tt = k.jd_tt + step / 48.0;
      const double t = tt - 69.0 / 86400.0;
      const nutation::Nutation n = nutation::at(tt), n_utc = nutation::at(t);
      const moon::Place m = moon::geocentric(tt);
      const geocentric::Place p = geocentric::from_moon(m, n);
      const parallax::Topocentric topo =
          horizon::topocentric(p.ra_hours, p.dec_deg, p.distance_au, tt, n, site);
      const horizon::Horizontal want =
          horizon::horizontal(t, n_utc, topo.ra_hours, topo.dec_deg, site, 1010.0, 10.0);

      const double theta_tt = sidereal_time::apparent(tt, n);
      const double theta = sidereal_time::apparent(t, n_utc);
      const double x[5] = {horizon::lst_angle(theta_tt, site), horizon::turn_angle(theta_tt, theta),
                           m.lon_deg * kDegToRad, m.lat_deg * kDegToRad,
                           n.true_eps_deg * kDegToRad};
      double s[5], c[5];
      trig::sin_cos(x, s, c, 5);
      const double ux = c[3] * c[2], uy = c[3] * s[2] * c[4] - s[3] * s[4],
                   uz = c[3] * s[2] * s[4] + s[3] * c[4];
      const horizon::Horizontal got = horizon::horizontal_of_direction(
          ux, uy, uz, p.distance_au, {s[0], c[0], s[1], c[1]}, site, 1010.0, 10.0);
      const horizon::Horizontal libm = horizon::horizontal_of_direction(
          ux, uy, uz, p.distance_au, horizon::turns(theta_tt, theta, site), site, 1010.0, 10.0);

      EXPECT_NEAR(got.altitude_deg, want.altitude_deg, 1e-11) << k.lat << " " << tt;
      EXPECT_NEAR(libm.altitude_deg, want.altitude_deg, 1e-11) << k.lat << " " << tt;
      worst = std::max(worst, std::abs(got.altitude_deg - want.altitude_deg));
      if (std::abs(want.altitude_deg) < 89.0) {  // the azimuth is ill-conditioned at the zenith
        const double daz = std::remainder(got.azimuth_deg - want.azimuth_deg, 360.0);
        EXPECT_NEAR(daz, 0.0, 1e-9 / std::cos(want.altitude_deg * kDegToRad)) << k.lat << " " << tt;
      }
    }
  }
  std::printf("worst altitude difference %.2g degrees\n", worst);
}

}  // namespace
