#include <gtest/gtest.h>

#include "sky/astro_main.h"
#include "sky/clock_reading.h"
#include "sky/icbody.h"

namespace qv::test {
namespace {

using engine::DateTime;
using engine::DateTimeKind;

// Puts the clock at a UTC moment, as a tick would, with the given last step in hours.
void clock_at(const DateTime& utc, double step_hours = 0.01) {
  ClockReading::UniversalDateTime = utc;
  ClockReading::JulianTime = QorAA::GetJulianFromGregorian(utc.year(), utc.month(), utc.day(),
                                                           utc.hour(), utc.minute(), utc.second());
  ClockReading::CurrentTotatlHourse =
      (utc - DateTime(1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc)).total_hours();
  ClockReading::delta_CurrentTotatlHourse = step_hours;
}

const DateTime kStart(2024, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc);

TEST(IcbodyTest, InterpolatesBetweenSamplesCloseToTheDirectBody) {
  icbody b;
  for (double h : {0.0, 0.4, 1.1, 2.5, 3.9, 7.3}) {
    DateTime t = kStart.add_hours(h);
    clock_at(t);
    CBody interpolated = b.cbody(2, CbodyName::Mars);
    AstroMain::update(t);
    CBody direct = AstroMain::CalculateCbody(CbodyName::Mars);
    EXPECT_NEAR(interpolated.GeocentricEquatorial.x, direct.GeocentricEquatorial.x, 1e-3) << h;
    EXPECT_NEAR(interpolated.GeocentricEquatorial.y, direct.GeocentricEquatorial.y, 1e-3) << h;
    EXPECT_NEAR(interpolated.JD, direct.JD, 1e-6) << h;
    // The TT moment the topocentric place is taken at moves with the record.
    EXPECT_NEAR(interpolated.GeocentricDetails.TT_JD, direct.GeocentricDetails.TT_JD, 1e-6) << h;
  }
  // Slides kept the bracket around the clock: the last moment is inside it.
  EXPECT_LE(b.cb1.JD, ClockReading::JulianTime);
  EXPECT_GE(b.cb2.JD, ClockReading::JulianTime);
}

TEST(IcbodyTest, RightAscensionCrossesZeroTheShortWay) {
  EXPECT_DOUBLE_EQ(icbody::AngleInterpolation(359, 1, 0.5), 360);
  EXPECT_DOUBLE_EQ(icbody::AngleInterpolation(1, 359, 0.5), 0);
  icbody b;
  clock_at(kStart);
  b.cbody(2, CbodyName::Sun);
  b.cb1.GeocentricEquatorial.x = 359;
  b.cb2.GeocentricEquatorial.x = 1;
  clock_at(kStart.add_seconds(1));
  double mid = (b.cb1.JD + b.cb2.JD) / 2;
  ClockReading::JulianTime = mid;
  EXPECT_NEAR(b.cbody(2, CbodyName::Sun).GeocentricEquatorial.x, 360, 1e-3);
}

TEST(IcbodyTest, AReversedClockRebuildsAndAFastOneBypasses) {
  icbody b;
  clock_at(kStart);
  b.cbody(2, CbodyName::Moon);
  clock_at(kStart.add_hours(0.5));
  b.cbody(2, CbodyName::Moon);  // the clock stands after the bracket's centre
  double built = b.update_prev_time;
  clock_at(kStart.add_hours(0.2));  // turned back, now before the centre... same side of it
  b.cbody(2, CbodyName::Moon);
  EXPECT_EQ(b.update_prev_time, built);
  clock_at(kStart.add_hours(-0.5));  // now on the other side: both samples anew
  b.cbody(2, CbodyName::Moon);
  EXPECT_EQ(b.update_prev_time, ClockReading::CurrentTotatlHourse);

  icbody fast;
  clock_at(kStart, 1.01);  // just over L/2 for L = 2
  CBody direct = fast.cbody(2, CbodyName::Jupiter);
  EXPECT_EQ(fast.cb1.JD, 0);  // the bracket is untouched
  EXPECT_EQ(direct.JD, ClockReading::JulianTime);
  EXPECT_EQ(AstroMain::JD, ClockReading::JulianTime);
}

}  // namespace
}  // namespace qv::test
