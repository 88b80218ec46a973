// Apparent geocentric places through the C interface, against the reference ephemerides
// (DE405 where it covers the date, PyEphem otherwise) and Meeus's worked examples.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "QorAA.h"
#include "ref_data.h"
#include "tests/support/unit_matchers.h"

namespace {

using ref_data::Json;

struct BodyTolerance {
  const char* name;
  CBODY code;
  unit_matchers::Angle tolerance;
};

constexpr BodyTolerance kPlanets[] = {
    {"Sun", CBODY::Sun, 2_arcsec},         {"Mercury", CBODY::Mercury, 3_arcsec},
    {"Venus", CBODY::Venus, 3_arcsec},     {"Mars", CBODY::Mars, 3_arcsec},
    {"Jupiter", CBODY::Jupiter, 5_arcsec}, {"Saturn", CBODY::Saturn, 5_arcsec},
    {"Uranus", CBODY::Uranus, 8_arcsec},   {"Neptune", CBODY::Neptune, 8_arcsec},
};

CelestialBodyDetails place(double jd, CBODY body, int high_precision = 0) {
  CelestialBodyDetails d{};
  GetGeocentricRaDecl(jd, static_cast<int32_t>(body), &d, high_precision);
  return d;
}

// The cases of positions.json in the years the accuracy goals cover.
std::vector<const Json*> cases_1900_2100() {
  std::vector<const Json*> out;
  for (const Json& c : ref_data::load("positions.json").at("cases")) {
    const int year = std::stoi(c.at("utc").get<std::string>().substr(0, 4));
    if (year >= 1900 && year <= 2100) out.push_back(&c);
  }
  return out;
}

TEST(GeocentricPlace, TimeScaleOfEveryCaseMatchesTheReference) {
  for (const Json& c : ref_data::load("positions.json").at("cases")) {
    const CelestialBodyDetails d = place(c.at("jd_utc").get<double>(), CBODY::Sun);
    // A JD near 2.45e6 resolves about 40 microseconds.
    EXPECT_NEAR((d.TT_JD - c.at("jd_utc").get<double>()) * 86400.0,
                c.at("tt_minus_utc_s").get<double>(), 1e-4)
        << c.at("utc");
  }
}

TEST(GeocentricPlace, SunAndPlanetsWithinTheirTolerances) {
  const auto cases = cases_1900_2100();
  ASSERT_GE(cases.size(), 40u);
  for (const BodyTolerance& body : kPlanets) {
    double worst_ra = 0, worst_dec = 0, worst_dist = 0;
    for (const Json* c : cases) {
      const Json& ref = c->at("bodies").at(body.name).at("ref");
      const CelestialBodyDetails d = place(c->at("jd_utc").get<double>(), body.code);
      const double ref_dec = ref.at("dec_deg").get<double>();
      // The RA difference as an arc on the sky.
      const double dra =
          angle_diff_deg(d.ApparentGeocentricRA * 15, ref.at("ra_hours").get<double>() * 15) *
          std::cos(ref_dec * M_PI / 180);
      const double ddist = d.ApparentGeocentricDistance / ref.at("dist_au").get<double>() - 1;
      worst_ra = std::max(worst_ra, std::abs(dra) * 3600);
      worst_dec = std::max(worst_dec, std::abs(d.ApparentGeocentricDeclination - ref_dec) * 3600);
      EXPECT_ANGLE_WITHIN(dra, body.tolerance) << body.name << " RA cos(dec) at " << c->at("utc");
      EXPECT_ANGLE_NEAR(d.ApparentGeocentricDeclination, ref_dec, body.tolerance)
          << body.name << " Dec at " << c->at("utc");
      // Outside DE405's years the reference distance is Astronomy Engine's, whose shorter
      // series miss the outer planets' radii by up to 1e-3 au: only DE405 judges distances.
      if (ref.at("source").get<std::string>() == "de405") {
        worst_dist = std::max(worst_dist, std::abs(ddist));
        EXPECT_LE(std::abs(ddist), 2e-5) << body.name << " distance at " << c->at("utc");
      }
    }
    std::printf("%-8s worst |dRA cos d| %.2f\"  |dDec| %.2f\"  |dr/r| %.1e\n", body.name, worst_ra,
                worst_dec, worst_dist);
  }
}

TEST(GeocentricPlace, SunWithTheDailyMotionAberrationAlsoWithinTwoArcseconds) {
  for (const Json* c : cases_1900_2100()) {
    const Json& ref = c->at("bodies").at("Sun").at("ref");
    const CelestialBodyDetails d = place(c->at("jd_utc").get<double>(), CBODY::Sun, 1);
    EXPECT_ANGLE_WITHIN(
        separation_deg(d.ApparentGeocentricRA, d.ApparentGeocentricDeclination,
                       ref.at("ra_hours").get<double>(), ref.at("dec_deg").get<double>()),
        2_arcsec)
        << c->at("utc");
  }
}

TEST(GeocentricPlace, MoonOnTheMeanEquinoxWithinTwentyArcsecondsAndThirtyKm) {
  double worst_sep = 0, worst_km = 0;
  for (const Json& c : ref_data::load("positions.json").at("cases")) {
    const Json& ref = c.at("bodies").at("Moon").at("kernel_mean_equinox_variant");
    const CelestialBodyDetails d = place(c.at("jd_utc").get<double>(), CBODY::Moon);
    const double sep =
        separation_deg(d.ApparentGeocentricRA, d.ApparentGeocentricDeclination,
                       ref.at("ra_hours").get<double>(), ref.at("dec_deg").get<double>());
    const double km = d.ApparentGeocentricDistance * 149597871.0;
    worst_sep = std::max(worst_sep, sep * 3600);
    worst_km = std::max(worst_km, std::abs(km - ref.at("dist_km").get<double>()));
    EXPECT_ANGLE_WITHIN(sep, 20_arcsec) << c.at("utc");
    EXPECT_ANGLE_NEAR(d.ApparentGeocentricLongitude, ref.at("ecl_lon_deg").get<double>(), 20_arcsec)
        << c.at("utc");
    EXPECT_DISTANCE_NEAR(km, ref.at("dist_km").get<double>(), 30_km) << c.at("utc");
  }
  std::printf("Moon     worst separation %.2f\"  |d distance| %.2f km\n", worst_sep, worst_km);
}

// Meeus, example 47.a: 1992 April 12, 0h TD. The tables reproduce his sums to the last digit.
TEST(GeocentricPlace, MoonReproducesMeeusExample47a) {
  // The UTC moment whose TT is 1992-04-12 0h: TT - UTC = 26 + 32.184 s in April 1992.
  const double jd = 2448724.5 - 58.184 / 86400.0;
  const CelestialBodyDetails d = place(jd, CBODY::Moon);
  EXPECT_NEAR(d.TT_JD, 2448724.5, 1e-9);
  EXPECT_NEAR(d.ApparentGeocentricLongitude, 133.162655, 1e-6);
  EXPECT_NEAR(d.ApparentGeocentricLatitude, -3.229126, 1e-6);
  EXPECT_NEAR(d.ApparentGeocentricDistance / 6.6845871088633344e-09, 368409.7, 0.05);
}

// Meeus, example 25.b: the Sun on 1992 October 13.0 TD by VSOP87, apparent
// lambda = 199deg 54' 21.818", beta = +0.62", R = 0.99760775 (full series; the truncated one
// of Appendix III agrees to a few 1e-7 au).
TEST(GeocentricPlace, SunReproducesMeeusExample25b) {
  const double jd = 2448908.5 - 59.184 / 86400.0;  // TT - UTC = 27 + 32.184 s
  const CelestialBodyDetails d = place(jd, CBODY::Sun);
  EXPECT_ANGLE_NEAR(d.ApparentGeocentricLongitude, 199 + 54 / 60.0 + 21.818 / 3600, 0.05_arcsec);
  EXPECT_NEAR(d.ApparentGeocentricLatitude * 3600, 0.62, 0.01);
  EXPECT_NEAR(d.ApparentGeocentricDistance, 0.99760775, 1e-6);
}

// Sun and Moon leave the planet-only fields as the caller passed them; planets fill them.
TEST(GeocentricPlace, OnlyPlanetsWriteLightTimeAndTheirDistances) {
  const double jd = 2451545.0;
  for (CBODY body : {CBODY::Sun, CBODY::Moon}) {
    CelestialBodyDetails d{};
    d.ApparentLightTime = -1;
    d._DELTA_distance = -2;
    d._Raw_distance = -3;
    GetGeocentricRaDecl(jd, static_cast<int32_t>(body), &d, 0);
    EXPECT_EQ(d.ApparentLightTime, -1);
    EXPECT_EQ(d._DELTA_distance, -2);
    EXPECT_EQ(d._Raw_distance, -3);
  }
  const CelestialBodyDetails mars = place(jd, CBODY::Mars);
  EXPECT_NEAR(mars.ApparentLightTime, mars.ApparentGeocentricDistance * 0.0057755183, 1e-12);
  EXPECT_NEAR(mars._DELTA_distance, mars.ApparentGeocentricDistance, 1e-6);
  EXPECT_GT(mars._Raw_distance, 1.38);  // Mars's heliocentric distance stays in 1.38..1.67 au
  EXPECT_LT(mars._Raw_distance, 1.67);
}

// The flag picks the Sun's aberration form only; the Moon and the planets ignore it.
TEST(GeocentricPlace, HighPrecisionFlagChangesOnlyTheSun) {
  const double jd = 2455197.5;
  for (CBODY body : {CBODY::Moon, CBODY::Mercury, CBODY::Mars, CBODY::Neptune}) {
    const CelestialBodyDetails a = place(jd, body, 0), b = place(jd, body, 1);
    EXPECT_EQ(0, std::memcmp(&a, &b, sizeof a)) << static_cast<int>(body);
  }
  const CelestialBodyDetails low = place(jd, CBODY::Sun, 0), high = place(jd, CBODY::Sun, 1);
  EXPECT_NE(low.ApparentGeocentricLongitude, high.ApparentGeocentricLongitude);
  EXPECT_ANGLE_NEAR(low.ApparentGeocentricLongitude, high.ApparentGeocentricLongitude, 0.1_arcsec);
  EXPECT_EQ(low.ApparentGeocentricLatitude, high.ApparentGeocentricLatitude);
  const CelestialBodyDetails bit1 = place(jd, CBODY::Sun, 2);  // only bit 0 counts
  EXPECT_EQ(0, std::memcmp(&low, &bit1, sizeof low));
}

TEST(GeocentricPlace, StarAndUnknownCodesWriteOnlyTT) {
  for (int32_t code : {10, 0, 11, -1}) {
    CelestialBodyDetails d;
    std::fill_n(reinterpret_cast<double*>(&d), 9, 7.0);
    GetGeocentricRaDecl(2451545.0, code, &d, 1);
    const double* f = reinterpret_cast<const double*>(&d);
    for (int i = 0; i < 9; ++i) {
      if (i == 6) {
        EXPECT_NEAR(d.TT_JD, 2451545.0 + 64.184 / 86400.0, 1e-9);
      } else {
        EXPECT_EQ(f[i], 7.0) << "field " << i << " of code " << code;
      }
    }
  }
}

TEST(GeocentricPlace, RightAscensionStaysInZeroTo24Hours) {
  // The Sun crosses RA 0 at the March equinox: sample across it.
  for (double jd = 2460389.0; jd < 2460391.0; jd += 0.05) {
    const CelestialBodyDetails d = place(jd, CBODY::Sun);
    EXPECT_GE(d.ApparentGeocentricRA, 0.0);
    EXPECT_LT(d.ApparentGeocentricRA, 24.0);
    EXPECT_GE(d.ApparentGeocentricLongitude, 0.0);
    EXPECT_LT(d.ApparentGeocentricLongitude, 360.0);
  }
}

}  // namespace
