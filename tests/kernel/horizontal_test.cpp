// Topocentric place, horizontal coordinates with refraction and the parallactic angle.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "QorAA.h"
#include "ref_data.h"
#include "tests/support/unit_matchers.h"

namespace {

using ref_data::Json;

constexpr double kHeight = 194.0;

TEST(Topocentric, SunAndVenusMatchTheReferencePlaces) {
  double worst = 0;
  for (const Json& c : ref_data::load("topocentric.json").at("cases")) {
    const Json& place = c.at("place");
    for (auto [name, code, tol] :
         {std::tuple{"Sun", CBODY::Sun, 2_arcsec}, std::tuple{"Venus", CBODY::Venus, 3_arcsec}}) {
      CelestialBodyDetails geo{};
      GetGeocentricRaDecl(c.at("jd_utc").get<double>(), static_cast<int32_t>(code), &geo, 0);
      Vec2 topo{};
      GetTopocentricRaDecl(&topo, geo, -place.at("lon_deg_east").get<double>(),
                           place.at("lat_deg").get<double>(), kHeight, 0);
      // PyEphem's place: Astronomy Engine's topocentric Venus strays by up to 16" near
      // inferior conjunction (its own peer statistics), while we agree with PyEphem to 1".
      const Json& ref = c.at("bodies").at(name).at("pyephem");
      const double sep = separation_deg(topo.X, topo.Y, ref.at("ra_hours").get<double>(),
                                        ref.at("dec_deg").get<double>());
      worst = std::max(worst, sep * 3600);
      EXPECT_ANGLE_WITHIN(sep, tol) << name << " at " << c.at("utc") << " " << place.at("name");
    }
  }
  std::printf("Sun/Venus topocentric worst separation %.2f\"\n", worst);
}

// The Moon's topocentric place carries two deliberate departures from the true apparent place of
// the reference: the mean-equinox longitude (up to ~17") and the hour angle taken from the
// sidereal time at TT (up to ~25" when Delta T nears 90 s); with the theory's few arcseconds the
// budget is 45". The parallax itself is up to a degree: a wrong sign or factor shows at once.
TEST(Topocentric, MoonParallaxIsAppliedInFull) {
  double worst = 0;
  for (const Json& c : ref_data::load("topocentric.json").at("cases")) {
    const Json& place = c.at("place");
    CelestialBodyDetails geo{};
    GetGeocentricRaDecl(c.at("jd_utc").get<double>(), static_cast<int32_t>(CBODY::Moon), &geo, 0);
    Vec2 topo{};
    GetTopocentricRaDecl(&topo, geo, -place.at("lon_deg_east").get<double>(),
                         place.at("lat_deg").get<double>(), kHeight, 0);
    const Json& ref = c.at("bodies").at("Moon");
    const double sep = separation_deg(topo.X, topo.Y, ref.at("ra_hours").get<double>(),
                                      ref.at("dec_deg").get<double>());
    const double parallax_shift =
        separation_deg(topo.X, topo.Y, geo.ApparentGeocentricRA, geo.ApparentGeocentricDeclination);
    worst = std::max(worst, sep * 3600);
    EXPECT_ANGLE_WITHIN(sep, 45_arcsec) << c.at("utc") << " " << place.at("name");
    EXPECT_GT(parallax_shift, 0.1);  // the correction really moved it (~0.2..1 degree)
  }
  std::printf("Moon topocentric worst separation %.2f\"\n", worst);
}

// Meeus, example 40.a: Mars from Palomar, 2003 August 28, 3h17m UT. The kernel reads its sidereal
// time at the record's TT_JD, so the record carries the example's UT there.
TEST(Topocentric, MeeusExample40a) {
  CelestialBodyDetails mars{};
  mars.ApparentGeocentricRA = 339.530208 / 15;
  mars.ApparentGeocentricDeclination = -15.771083;
  mars.ApparentGeocentricDistance = 0.37276;
  mars.TT_JD = 2452879.63681;
  Vec2 topo{};
  const double lon_west = (7 + 47 / 60.0 + 27 / 3600.0) * 15;
  const double lat = 33 + 21 / 60.0 + 22 / 3600.0;
  GetTopocentricRaDecl(&topo, mars, lon_west, lat, 1706, 0);
  EXPECT_NEAR(topo.X * 3600, 22 * 3600 + 38 * 60 + 8.54, 0.02);
  EXPECT_NEAR(topo.Y * 3600, -(15 * 3600 + 46 * 60 + 30.0), 0.1);
}

TEST(Horizontal, AzimuthAndRefractedAltitudeMatchTheReference) {
  for (const Json& c : ref_data::load("topocentric.json").at("cases")) {
    const Json& place = c.at("place");
    for (const auto& [name, ref] : c.at("bodies").items()) {
      Vec2 hz{};
      Get_Azim_Alt(c.at("jd_utc").get<double>(),
                   Vec2{ref.at("ra_hours").get<double>(), ref.at("dec_deg").get<double>()}, &hz,
                   -place.at("lon_deg_east").get<double>(), place.at("lat_deg").get<double>(),
                   1010.0f, 10.0f);
      // Sidereal time models differ by < 0.03 s between the reference and us.
      EXPECT_ANGLE_WITHIN(angle_diff_deg(hz.X, ref.at("az_deg").get<double>()) *
                              std::cos(ref.at("alt_deg").get<double>() * M_PI / 180),
                          0.5_arcsec)
          << name << " " << c.at("utc");
      EXPECT_ANGLE_NEAR(hz.Y, ref.at("alt_refr_kernel_formula_deg").get<double>(), 0.5_arcsec)
          << name << " " << c.at("utc");
    }
  }
}

// A body on the meridian (RA = local sidereal time) or 12 h from it, seen from the equator.
Vec2 horizontal_at(double hour_angle_h, double dec, double lat, float pressure = 1010.0f) {
  const double jd = 2460000.5;
  const double lon_west = -30.0;
  const double ra = SiderealTime(jd, 1) - lon_west / 15 - hour_angle_h;
  Vec2 hz{};
  Get_Azim_Alt(jd, Vec2{ra, dec}, &hz, lon_west, lat, pressure, 10.0f);
  return hz;
}

TEST(Horizontal, AzimuthIsCountedFromNorthThroughEast) {
  EXPECT_ANGLE_NEAR(horizontal_at(0, 0, 40).X, 180.0, 1e-9_deg);  // due south on the meridian
  EXPECT_ANGLE_NEAR(horizontal_at(0, 60, 40).X, 0.0, 1e-9_deg);   // due north
  EXPECT_ANGLE_NEAR(horizontal_at(-6, 0, 0).X, 90.0, 1e-9_deg);   // rising due east
  EXPECT_ANGLE_NEAR(horizontal_at(6, 0, 0).X, 270.0, 1e-9_deg);   // setting due west
}

TEST(Horizontal, RefractionIsClampedBelowTheHorizonAndVanishesAtTheZenith) {
  // Seen from the equator, a body at H = 12 h and declination d has true altitude d - 90.
  const double below = horizontal_at(12, 85, 0).Y - (-5.0);
  const double at_clamp = horizontal_at(12, 90 - 1.9006387000003735, 0).Y - (-1.9006387000003735);
  EXPECT_NEAR(below, at_clamp, 1e-9);
  EXPECT_GT(below, 0.5);  // the clamped altitude's large refraction is still added
  const double zenith = horizontal_at(0, 0, 0).Y - 90.0;
  EXPECT_LT(std::abs(zenith) * 60, 1e-4);  // under 0.006" at the zenith
  // Refraction scales with pressure: none in a vacuum.
  EXPECT_NEAR(horizontal_at(0, 50, 10, 0.0f).Y, 50.0, 1e-9);
}

TEST(ParallacticAngle, MeeusFormula141) {
  EXPECT_NEAR(ParallacticAngle(0, 40, 10), 0.0, 1e-12);  // on the meridian
  EXPECT_NEAR(ParallacticAngle(3, 0, 0), 90.0, 1e-12);   // equator, 45 degrees west
  EXPECT_NEAR(ParallacticAngle(-3, 0, 0), -90.0, 1e-12);
  // On the meridian between zenith and pole the pole lies straight down from the body: 180.
  EXPECT_NEAR(std::abs(ParallacticAngle(0, 40, 60)), 180.0, 1e-9);
}

TEST(ParallacticAngle, FromJDUsesTheLocalHourAngleOfTheRecord) {
  CelestialBodyDetails body{};
  body.ApparentGeocentricRA = 7.25;
  body.ApparentGeocentricDeclination = 21.5;
  const double jd = 2455000.75, lon = -46.6, lat = 24.7;
  EXPECT_DOUBLE_EQ(ParallacticAngle_JD(jd, lon, lat, body),
                   ParallacticAngle(GetLocalHourAngle(jd, 7.25, lon), lat, 21.5));
}

}  // namespace
