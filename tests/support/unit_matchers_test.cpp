// The unit matchers: what they let through, and that a miss is reported in the tolerance's unit.
#include "tests/support/unit_matchers.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

TEST(UnitMatchers, LiteralsConvertToTheirBaseUnits) {
  EXPECT_DOUBLE_EQ((1_arcmin).deg, 1.0 / 60);
  EXPECT_DOUBLE_EQ((36_arcsec).deg, 0.01);
  // A decimal point selects the long double overload; the whole numbers here use the unsigned long
  // long one.
  EXPECT_DOUBLE_EQ((2.5_deg).deg, 2.5);
  EXPECT_DOUBLE_EQ((2_min).seconds, 120);
  EXPECT_DOUBLE_EQ((0.5_h).seconds, 1800);
  EXPECT_DOUBLE_EQ((250_m).km, 0.25);
}

// Across 0/360 and ±180 the difference is the short way round.
TEST(UnitMatchers, AnglesAreComparedTheShortWayRound) {
  EXPECT_ANGLE_NEAR(359.9999, 0.0001, 1_arcsec);
  EXPECT_ANGLE_NEAR(-179.9999, 179.9999, 1_arcsec);
  EXPECT_ANGLE_NEAR(720.0, 0.0, 0.001_arcsec);
  // Passes only if the inner check fails once and its message contains this text; -0.0002 degrees
  // × 3600 = -0.72 arcsec.
  EXPECT_NONFATAL_FAILURE(EXPECT_ANGLE_NEAR(359.9999, 0.0001, 0.5_arcsec),
                          "differ by -0.72 arcsec, more than 0.5_arcsec = 0.5 arcsec");
  // 10 - 190 = -180 is folded to +180, the end that the range includes.
  EXPECT_NONFATAL_FAILURE(EXPECT_ANGLE_NEAR(10.0, 190.0, 1_deg), "(180 deg)");
  EXPECT_NONFATAL_FAILURE(EXPECT_ANGLE_WITHIN(0.0126, 45_arcsec),
                          "is 45.36 arcsec, more than 45_arcsec");
}

TEST(UnitMatchers, TimesAreJulianDaysComparedInSeconds) {
  const double jd = 2460000.5;
  // A double holds a Julian Day of this size in steps of about 40 microseconds, so 59 s leaves
  // room for rounding under the 60 s limit.
  EXPECT_TIME_NEAR(jd + 59.0 / 86400, jd, 60_s);
  EXPECT_NONFATAL_FAILURE(EXPECT_TIME_NEAR(2460000.5 + 90.0 / 86400, 2460000.5, 60_s),
                          "differ by 90 s, more than 60_s = 60 s");
  // Minutes are added from 180 s on, so the 90 s above shows none; 0.25 day is 21600 s, or 360
  // min.
  EXPECT_NONFATAL_FAILURE(EXPECT_TIME_NEAR(2460000.5, 2460000.5 + 0.25, 35_min),
                          "differ by -2.16e+04 s (-360 min), more than 35_min = 2100 s (35 min)");
}

TEST(UnitMatchers, DistancesAreComparedInKilometres) {
  EXPECT_DISTANCE_NEAR(356000.0, 356019.0, 20_km);
  EXPECT_NONFATAL_FAILURE(EXPECT_DISTANCE_NEAR(356000.0, 356025.0, 20_km),
                          "differ by -25 km, more than 20_km = 20 km");
}

}  // namespace
