// The facade's own methods: sub-point conversions, names and angle formatting.
#include "sky/qor_aa.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using qv::QorAA;

// X is (gst - ra) × 15 degrees, positive to the west, so 6 h and 3 h give 45. The declination
// passes through unchanged as Y.
TEST(QorAA, Equatorial2GeographicFoldsOnlyAbove180) {
  struct Case {
    double gst, ra, x;
  };
  const Case cases[] = {
      {1, 23, -330},  // not folded below -180
      {23, 1, -30},   // 330 folded to -30
      {12, 0, 180},   // exactly 180 stays
      {6, 3, 45},
  };
  for (const Case& c : cases) {
    const QorAA::Vec2 g = QorAA::Equatorial2Geographic(c.gst, c.ra, 12.5);
    EXPECT_DOUBLE_EQ(g.X, c.x) << c.gst << " " << c.ra;
    EXPECT_DOUBLE_EQ(g.Y, 12.5);
  }
}

TEST(QorAA, Geographic2EquatorialInvertsTheSubPoint) {
  // The inverse is gst - X / 15, here 0 - (-15 / 15) = 1 h.
  const QorAA::Vec2 e = QorAA::Geographic2Equatorial(0, -15, 20);
  EXPECT_DOUBLE_EQ(e.X, 1.0);
  EXPECT_DOUBLE_EQ(e.Y, 20);
  // Round trip through the west-positive sub-point longitude.
  for (double ra = 0.25; ra < 24; ra += 1.5) {
    // With ra 0.25 the longitude is 17.05 × 15 = 255.75, folded to -104.25. Going back gives 17.3
    // + 6.95 = 24.25 h, which has to be reduced to 0.25.
    const double gst = 17.3;
    const QorAA::Vec2 g = QorAA::Equatorial2Geographic(gst, ra, -5);
    const QorAA::Vec2 back = QorAA::Geographic2Equatorial(gst, g.X, g.Y);
    // The remainder lets values on either side of 0 h count as close, but it would also accept
    // 24.25 for 0.25, so the range is checked on its own.
    EXPECT_NEAR(std::remainder(back.X - ra, 24.0), 0.0, 1e-12) << ra;
    EXPECT_GE(back.X, 0.0);
    EXPECT_LT(back.X, 24.0);
  }
}

TEST(QorAA, LocalSiderealTimeAddsTheEastLongitudeUnreduced) {
  // 30 degrees are 2 h, so 23 h becomes 25 and not 1; a caller that needs 0 to 24 h has to reduce
  // the result.
  EXPECT_DOUBLE_EQ(QorAA::LocalSiderealTime(23.0, 30.0f), 25.0);
  EXPECT_DOUBLE_EQ(QorAA::LocalSiderealTime(1.0, -45.0f), -2.0);
  // The division is single precision: 46.7f / 15 differs from the double quotient.
  EXPECT_DOUBLE_EQ(QorAA::LocalSiderealTime(0.0, 46.7f), static_cast<double>(46.7f / 15.0f));
}

TEST(QorAA, NamesComeFromTheKernel) {
  EXPECT_EQ(QorAA::CbodyToSrting(1), "Moon");
  EXPECT_EQ(QorAA::CbodyToSrting(10), "Star");
  EXPECT_EQ(QorAA::CbodyToSrting(0), "Unknown");
  EXPECT_EQ(QorAA::RiseSetEventsToSrting(11), "The Midnight Sun");
  EXPECT_EQ(QorAA::RiseSetEventsToSrting(13), "Unknown");
  EXPECT_STREQ(QorAA::bll_name, "QorAA_DLL");
}

TEST(Conversion, DecimalToDMSTruncatesAndKeepsTheSignOnDegrees) {
  struct Case {
    double in, d, m, s;
    bool negative_degree;
  };
  // For -23.4392911 the fraction gives 26.357 minutes, and 0.357 of a minute gives 21.4 seconds,
  // cut to 21.
  const Case cases[] = {
      {-0.5, 0, 30, 0, true},        // -0
      {12.9999, 12, 59, 59, false},  // truncated, not rounded
      {0.0, 0, 0, 0, true},          // 0 gives -0 too
      {-23.4392911, 23, 26, 21, true},
      {359.5, 359, 30, 0, false},
  };
  for (const Case& c : cases) {
    double d, m, s;
    QorAA::Conversion::DecimalToDMS(c.in, d, m, s);
    // -0.0 equals 0.0 in a comparison, so size and sign bit are checked apart; otherwise a lost
    // sign on -0.5 would pass.
    EXPECT_EQ(std::abs(d), c.d) << c.in;
    EXPECT_EQ(std::signbit(d), c.negative_degree) << c.in;
    EXPECT_EQ(m, c.m) << c.in;
    EXPECT_EQ(s, c.s) << c.in;
  }
}

TEST(Conversion, DMSToDegreesAddsMinutesAndSecondsWhateverTheSign) {
  EXPECT_DOUBLE_EQ(QorAA::Conversion::DMSToDegrees(12, 30, 36), 12.51);
  EXPECT_DOUBLE_EQ(QorAA::Conversion::DMSToDegrees(-12, 30, 0), -11.5);
}

TEST(Conversion, Constants) {
  using C = QorAA::Conversion;
  EXPECT_DOUBLE_EQ(C::DegreesToRadians * C::RadiansToDegrees, 1.0);
  EXPECT_DOUBLE_EQ(C::HoursToRadians * C::RadiansToHours, 1.0);
  EXPECT_DOUBLE_EQ(C::AstronomicalUnitToKm * C::KmToAstronomicalUnit, 1.0);
  EXPECT_EQ(C::HoursToDegrees, 15.0);
  EXPECT_EQ(C::_PI, M_PI);
}

// The facade's records are the kernel's: the array strides the app reads are fixed.
static_assert(sizeof(QorAA::YearMoonPhasesData) == 28);
// Checked while compiling, so a changed size stops the build.
static_assert(sizeof(QorAA::YearMoonPerigeeApogeeData) == 28);
static_assert(sizeof(QorAA::RiseTransSetInfo) == 32);

}  // namespace
