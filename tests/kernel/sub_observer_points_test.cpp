// The planets' sub-Earth and sub-solar points and pole position angles: against the physical
// ephemerides of Meeus's chapters (42 Mars, 43 Jupiter, 45 Saturn's rings) and the reference
// poles, the sense of the longitudes, and the precession's one-day reuse.
#include "sub_observer_points.h"

#include <gtest/gtest.h>

#include <cmath>

#include "coordinate_transform.h"
#include "long_term_precession.h"
#include "physical_jupiter.h"
#include "physical_mars.h"
#include "planet_rotation.h"
#include "ref_data.h"
#include "saturn_rings.h"
#include "schlyter_orbits.h"
#include "tests/support/unit_matchers.h"
#include "time_scales.h"

namespace {

using namespace qoraa;
using ref_data::Json;

constexpr double kRad = 3.141592653589793 / 180;

sub_observer_points::Points points(double jd, Body body) {
  sub_observer_points::Points p{};
  EXPECT_TRUE(sub_observer_points::planet(jd, body, p));
  return p;
}

// Planetographic back to planetocentric latitude.
double planetocentric(double lat_deg, Body body) {
  const double f = planet_rotation::elements(body)->flattening;
  return std::atan(std::tan(lat_deg * kRad) * (1 - f) * (1 - f)) / kRad;
}

struct Chapter {
  double de, ds, p;
};

// The chapters give planetocentric latitudes of the Earth and the Sun and the position angle of
// the axis on the true equator of date; the points use their own pole model and low-precision
// places, hence the few hundredths of a degree.
TEST(SubObserverPoints, AgreeWithTheChaptersPhysicalEphemerides) {
  struct Planet {
    Body code;
    Chapter (*chapter)(double jd);
  };
  const Planet bodies[] = {
      {Body::Mars,
       [](double jd) {
         const physical_mars::Details d = physical_mars::at(jd);
         return Chapter{d.de, d.ds, d.p};
       }},
      {Body::Jupiter,
       [](double jd) {
         const physical_jupiter::Details d = physical_jupiter::at(jd);
         return Chapter{d.de, d.ds, d.p};
       }},
      {Body::Saturn,
       [](double jd) {
         const saturn_rings::Details d = saturn_rings::at(jd);
         return Chapter{d.b_deg, d.b_dash_deg, d.p_deg};
       }},
  };
  for (const Planet& b : bodies) {
    for (double jd = 2444239.5; jd < 2466154.5; jd += 397.3) {  // 1980 to 2040
      const sub_observer_points::Points p = points(jd, b.code);
      const Chapter c = b.chapter(jd);
      if (b.code != Body::Saturn) {  // Saturn's flattening alone moves the latitude by 2.6°
        EXPECT_ANGLE_NEAR(p.sub_observer_lat, c.de, 1_deg) << static_cast<int>(b.code) << " " << jd;
      }
      EXPECT_ANGLE_NEAR(planetocentric(p.sub_observer_lat, b.code), c.de, 0.06_deg)
          << static_cast<int>(b.code) << " " << jd;
      EXPECT_ANGLE_NEAR(planetocentric(p.sub_solar_lat, b.code), c.ds, 0.06_deg)
          << static_cast<int>(b.code) << " " << jd;
      EXPECT_ANGLE_NEAR(p.pa, c.p, 0.06_deg) << static_cast<int>(b.code) << " " << jd;
    }
  }
}

constexpr Body kPlanets[] = {Body::Venus,  Body::Mercury, Body::Mars,   Body::Jupiter,
                             Body::Saturn, Body::Uranus,  Body::Neptune};

// Seen from the Earth (or the Sun) the planet turns under a slowly moving direction, so both
// longitudes grow at about the rotation rate whichever way the planet spins. The geometry adds
// up to a degree a day, and for the slow rotators as much as their orbital motion: Mercury's
// Sun can even stand still or step back near perihelion, so only its Earth longitude must grow.
TEST(SubObserverPoints, LongitudesGrowAgainstTheRotation) {
  for (Body body : kPlanets) {
    const double rate = std::abs(planet_rotation::elements(body)->w_rate);
    const double step = std::min(0.1, 30 / rate);  // days: well under half a turn
    for (double jd : {2447000.5, 2452000.5, 2460310.5}) {
      const sub_observer_points::Points a = points(jd, body), b = points(jd + step, body);
      const double d_earth = angle_diff_deg(b.sub_observer_lon, a.sub_observer_lon);
      const double d_sun = angle_diff_deg(b.sub_solar_lon, a.sub_solar_lon);
      const bool slow = body == Body::Mercury || body == Body::Venus;
      const double geometry = (slow ? 7.0 : 1.0) * step;
      EXPECT_GT(d_earth, 0) << static_cast<int>(body) << " " << jd;
      if (body != Body::Mercury) {
        EXPECT_GT(d_sun, 0) << static_cast<int>(body) << " " << jd;
      }
      EXPECT_NEAR(d_earth, rate * step, geometry) << static_cast<int>(body) << " " << jd;
      EXPECT_NEAR(d_sun, rate * step, geometry) << static_cast<int>(body) << " " << jd;
      for (double lon : {a.sub_observer_lon, a.sub_solar_lon}) {
        EXPECT_GE(lon, 0);
        EXPECT_LT(lon, 360);
      }
    }
  }
}

// The position angle of the reference pole at the planet's J2000 place, from the north through
// east over the whole circle: Uranus, lying on its side, shows angles between 90° and 270°
// (the frame of date turns the angle by a tenth of a degree or so over these decades).
TEST(SubObserverPoints, PolePositionAngleCoversTheWholeCircle) {
  bool saw_lower_half = false;
  for (const Json& c : ref_data::load("rotation.json").at("cases")) {
    const double jd = c.at("jd_utc").get<double>();
    const double d = c.at("jd_tt").get<double>() - schlyter_orbits::kDayZeroJd;
    const struct {
      const char* name;
      Body code;
      schlyter_orbits::Orbit orbit;
    } planets[] = {{"Mars", Body::Mars, schlyter_orbits::kMars},
                   {"Uranus", Body::Uranus, schlyter_orbits::kUranus},
                   {"Neptune", Body::Neptune, schlyter_orbits::kNeptune}};
    for (const auto& p : planets) {
      const Vector3 g = schlyter_orbits::heliocentric_j2000(p.orbit, d) -
                        schlyter_orbits::heliocentric_j2000(schlyter_orbits::kSun, d);
      const double lon = std::atan2(g.y, g.x) / kRad, lat = std::asin(g.z / length(g)) / kRad;
      const coordinate_transform::Equatorial eq =
          coordinate_transform::ecliptic_to_equatorial(lon, lat, 23.4392911);
      const Json& ref = c.at("bodies").at(p.name);
      const double expected = coordinate_transform::position_angle(
          ref.at("pole_ra_deg").get<double>(), ref.at("pole_dec_deg").get<double>(),
          eq.ra_hours * 15, eq.dec_deg);
      const double pa = points(jd, p.code).pa;
      EXPECT_ANGLE_NEAR(pa, expected, 0.5_deg) << p.name << " " << c.at("utc");
      saw_lower_half = saw_lower_half || (pa > 90 && pa < 270);
    }
  }
  EXPECT_TRUE(saw_lower_half);
}

TEST(SubObserverPoints, OnlyPlanetsHavePoints) {
  for (Body body : {Body{0}, Body::Moon, Body::Sun, Body::Star, Body{11}}) {
    sub_observer_points::Points p{1, 2, 3, 4, 5};
    EXPECT_FALSE(sub_observer_points::planet(2451545.0, body, p)) << static_cast<int>(body);
    EXPECT_EQ(p.sub_observer_lon, 2);
  }
}

// The precession is formed again only more than a day away from the moment it was formed for,
// so a clock that creeps forward a little at a time still gets it renewed.
TEST(SubObserverPoints, PrecessionIsReusedWithinADayOfWhereItWasFormed) {
  const double jd = 2440000.5;
  const Matrix3 first = sub_observer_points::bias_precession_near(jd);
  const auto same = [](const Matrix3& a, const Matrix3& b) {
    for (int i = 0; i < 3; ++i)
      if (a.r[i].x != b.r[i].x || a.r[i].y != b.r[i].y || a.r[i].z != b.r[i].z) return false;
    return true;
  };
  EXPECT_TRUE(same(sub_observer_points::bias_precession_near(jd + 0.6), first));
  EXPECT_TRUE(same(sub_observer_points::bias_precession_near(jd - 1.0), first));
  const Matrix3 renewed = sub_observer_points::bias_precession_near(jd + 1.2);
  EXPECT_FALSE(same(renewed, first));
  // Formed for jd + 1.2 from its TT.
  const double t = (time_scales::utc_to_tt(jd + 1.2) - 2451545.0) / 36525.0;
  const Matrix3 direct = long_term_precession::bias_precession(t);
  EXPECT_NEAR(renewed.r[0].y, direct.r[0].y, 1e-12);
}

}  // namespace
