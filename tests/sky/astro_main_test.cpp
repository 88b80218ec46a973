// AstroMain's moment and the body records it builds.
#include "sky/astro_main.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using qv::AstroMain;
using qv::CBody;
using qv::CbodyName;
using qv::QorAA;
using qv::engine::DateTime;
using qv::engine::DateTimeKind;

// The builders read the moment from AstroMain's static state, so every test starts by setting it
// again; a test that moves the moment cannot disturb the next one.
class AstroMainTest : public ::testing::Test {
 protected:
  void SetUp() override { AstroMain::update(DateTime(1992, 4, 12, 0, 0, 0, 0, DateTimeKind::Utc)); }
};

TEST_F(AstroMainTest, UpdateDropsFractionsOfASecond) {
  AstroMain::update(DateTime(2024, 3, 20, 12, 0, 0, 999, DateTimeKind::Utc));
  // Copied out because the next update overwrites the static JD. The 999 ms stay in system_time,
  // but the Julian Day is made from whole seconds, so both updates must give exactly the same
  // double.
  const double jd = AstroMain::JD;
  EXPECT_EQ(AstroMain::system_time.millisecond(), 999);
  AstroMain::update(DateTime(2024, 3, 20, 12, 0, 0, 0, DateTimeKind::Utc));
  EXPECT_EQ(AstroMain::JD, jd);
  EXPECT_EQ(jd, QorAA::GetJulianFromGregorian(2024, 3, 20, 12, 0, 0));
}

TEST_F(AstroMainTest, EveryBuilderCopiesTheKernelRecord) {
  const CbodyName bodies[] = {CbodyName::Moon,   CbodyName::Venus,  CbodyName::Mercury,
                              CbodyName::Sun,    CbodyName::Mars,   CbodyName::Jupiter,
                              CbodyName::Saturn, CbodyName::Uranus, CbodyName::Neptune};
  for (CbodyName bn : bodies) {
    const CBody b = AstroMain::CalculateCbody(bn);
    QorAA::CelestialBodyDetails d{};
    // Asked for the same JD the builder used, so the comparisons below can be exact instead of
    // within a tolerance.
    QorAA::GetGeocentricRaDecl(AstroMain::JD, static_cast<int>(bn), d, false);
    EXPECT_EQ(b.body_name, bn);
    EXPECT_EQ(b.Name, QorAA::CbodyToSrting(static_cast<int>(bn)));
    EXPECT_EQ(b.JD, AstroMain::JD);
    // No frame has been cached yet: observer_data() stores the frame count here when it fills
    // Cashed_Observer, and until then the cache stays zeroed.
    EXPECT_EQ(b.fc, -1);
    EXPECT_EQ(b.Cashed_Observer.Azimuth, 0.0f);
    EXPECT_EQ(b.Cashed_Observer.Topocentric.x, 0.0f);
    EXPECT_EQ(b.GeocentricDetails.ApparentGeocentricRA, d.ApparentGeocentricRA);
    EXPECT_EQ(b.GeocentricDetails._Raw_distance, d._Raw_distance);
    // Right ascension comes in hours and is stored in degrees, 15 to the hour. The product is
    // taken in double and narrowed once; narrowing first could round differently and break the
    // exact match.
    EXPECT_EQ(b.GeocentricEquatorial.x, static_cast<float>(d.ApparentGeocentricRA * 15));
    EXPECT_EQ(b.GeocentricEquatorial.y, static_cast<float>(d.ApparentGeocentricDeclination));
    EXPECT_EQ(b.GeocentricEquatorial.z, static_cast<float>(d.ApparentGeocentricDistance));
  }
}

TEST_F(AstroMainTest, NamedBuildersMatchCalculateCbody) {
  EXPECT_EQ(AstroMain::Moon().Name, "Moon");
  EXPECT_EQ(AstroMain::Neptune().body_name, CbodyName::Neptune);
  EXPECT_EQ(AstroMain::Venus().GeocentricEquatorial,
            AstroMain::CalculateCbody(CbodyName::Venus).GeocentricEquatorial);
  EXPECT_EQ(AstroMain::GetCbodyName(CbodyName::Jupiter), "Jupiter");
}

TEST_F(AstroMainTest, CodesOutsideTheEnumerationGiveTheSun) {
  const CBody sun = AstroMain::Sun();
  for (int code : {0, 10, -3}) {
    const CBody b = AstroMain::CalculateCbody(static_cast<CbodyName>(code));
    // The record carries the Sun's own code and name, not the code that was asked for.
    EXPECT_EQ(b.body_name, CbodyName::Sun) << code;
    EXPECT_EQ(b.Name, "Sun");
    EXPECT_EQ(b.GeocentricEquatorial, sun.GeocentricEquatorial);
  }
}

TEST_F(AstroMainTest, MoonOfMeeusExample47aMinuteAfter) {
  // 1992-04-12 0h UTC is 58 s after Meeus's 0h TD of example 47.a (lambda 133.162655).
  const CBody moon = AstroMain::Moon();
  // The Moon moves some 13 to 15 degrees a day, so 58 s adds about 0.01 degree to the example's
  // longitude, ten times the tolerance.
  EXPECT_NEAR(moon.GeocentricDetails.ApparentGeocentricLongitude, 133.1727, 1e-3);
  EXPECT_NEAR(moon.GeocentricEquatorial.z * QorAA::Conversion::AstronomicalUnitToKm, 368406, 5);
}

TEST(CBodyRecord, CopiesDoNotShareTheirCache) {
  QorAA::CelestialBodyDetails d{};
  d.ApparentGeocentricRA = 1.5;
  // 22.5 is the 1.5 h above in degrees.
  CBody a(2451545.0, qv::engine::Vec3(22.5f, 1, 2), d, CbodyName::Mars);
  CBody b = a;
  b.fc = 7;
  b.Cashed_Observer.Azimuth = 90;
  EXPECT_EQ(a.fc, -1);
  EXPECT_EQ(a.Cashed_Observer.Azimuth, 0.0f);
  EXPECT_EQ(a.Name, "Mars");
  EXPECT_EQ(a.GeocentricDetails.ApparentGeocentricRA, 1.5);
}

TEST(ObserverRecord, CreationStoresEachFieldInOrder) {
  const qv::Observer o(qv::engine::Vec2(10, 20), 1, 2, 3, 4, 5, 6, 7, 8, 9);
  EXPECT_EQ(o.Topocentric, qv::engine::Vec2(10, 20));
  // Listed in the order of the constructor's arguments. The values 1 to 9 are all different, so
  // two swapped fields would show.
  const float fields[] = {o.Azimuth,          o.Altitude,
                          o.Southern_Hour,    o.Magnitude,
                          o.ParallacticAngle, o.IllumenatedFraction,
                          o.PhaseAngle,       o.BrightLimbPositionAngle,
                          o.LocalHourAngle};
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(fields[i], static_cast<float>(i + 1));
}

}  // namespace
