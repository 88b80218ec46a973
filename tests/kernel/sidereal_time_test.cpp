// Sidereal time and the hour angle through the C interface.
#include <gtest/gtest.h>

#include <cmath>

#include "QorAA.h"
#include "ref_data.h"

namespace {

using ref_data::Json;

constexpr double kSecondsPerHour = 3600.0;

double hour_diff_s(double a, double b) {
  return std::remainder(a - b, 24.0) * kSecondsPerHour;
}

TEST(SiderealTime, MeanAndApparentWithinTwoHundredthsOfASecond) {
  for (const Json& c : ref_data::load("sidereal.json").at("cases")) {
    const double jd = c.at("jd_utc").get<double>();
    EXPECT_LE(std::abs(hour_diff_s(SiderealTime(jd, 0), c.at("gmst_hours").get<double>())), 0.02)
        << c.at("utc");
    EXPECT_LE(std::abs(hour_diff_s(SiderealTime(jd, 1), c.at("gast_hours").get<double>())), 0.02)
        << c.at("utc");
    const double eqeq = hour_diff_s(SiderealTime(jd, 1), SiderealTime(jd, 0));
    EXPECT_NEAR(eqeq, c.at("eqeq_s").get<double>(), 0.001) << c.at("utc");
    EXPECT_LE(std::abs(eqeq), 1.2);
  }
}

// The time of day comes from the exact fraction of the JD. A JD built from whole seconds lies a
// hair below the second about half the time; going through the truncating calendar split would
// then lose a whole second of time (15" on the map).
TEST(SiderealTime, WholeSecondMomentsKeepTheirSecond) {
  // 0.0864 s of time later the mean sidereal time is 0.0866 s later, never a second more.
  for (int s = 0; s < 86400; s += 13) {
    const double jd = GetJulianFromGregorian(2019, 3, 20, s / 3600, s / 60 % 60, s % 60);
    EXPECT_NEAR(hour_diff_s(SiderealTime(jd + 1e-6, 0), SiderealTime(jd, 0)), 0.0866366, 1e-4) << s;
  }
}

TEST(SiderealTime, OnlyBitZeroOfTheFlagCounts) {
  const double jd = 2460000.3;
  EXPECT_EQ(SiderealTime(jd, 2), SiderealTime(jd, 0));
  EXPECT_EQ(SiderealTime(jd, 3), SiderealTime(jd, 1));
  EXPECT_EQ(SiderealTime(jd, -1), SiderealTime(jd, 1));
}

TEST(SiderealTime, MeeusExample12a) {
  // 1987 April 10, 0h UT: mean 13h 10m 46.3668s; apparent 13h 10m 46.1351s (example 12.a/22.a).
  const double jd = 2446895.5;
  EXPECT_NEAR(SiderealTime(jd, 0) * 3600, 13 * 3600 + 10 * 60 + 46.3668, 1e-3);
  EXPECT_NEAR(SiderealTime(jd, 1) * 3600, 13 * 3600 + 10 * 60 + 46.1351, 2e-3);
}

TEST(LocalHourAngle, IsApparentSiderealTimeMinusWestLongitudeMinusRAUnreduced) {
  const double jd = 2451545.25;
  const double theta = SiderealTime(jd, 1);
  EXPECT_DOUBLE_EQ(GetLocalHourAngle(jd, 5.0, 77.0), theta - 77.0 / 15 - 5.0);
  // No reduction: far east and a large RA give a value below -24.
  EXPECT_DOUBLE_EQ(GetLocalHourAngle(jd, 23.9, 179.0), theta - 179.0 / 15 - 23.9);
}

}  // namespace
