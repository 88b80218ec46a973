/*
 * Checks the mapping between longitude and latitude and points on the flat disc, both ways, and
 * the conversion from a sky position to the ground point below it. The fixture makes a single
 * disc, scaled by 2 and moved off the origin, and the tests measure angles and radii from its
 * centre. The conversions are static calls that take no disc, so the fixture's disc must exist
 * before them.
 */
#include "map/coordinate_conversion.h"

#include <cmath>

#include "disc_fixture.h"
#include "time/time_date.h"

namespace qv::test {
namespace {

using engine::Vec2;

class CoordinateConversionTest : public DiscTest {
 protected:
  void SetUp() override { make_disc(2, {1, -3, 0}); }
  Vec2 centre() const { return {1, -3}; }
  // The rim lies 0.4729 local units from the pole, so the scale of 2 puts it at 0.9458; a new
  // scale in SetUp has to be repeated here.
  float rim() const { return 0.4729f * 2; }
  float radius_of(Vec2 p) const { return engine::length(p - centre()); }
};

TEST_F(CoordinateConversionTest, RadiusGrowsWithColatitudeFromThePoleToTheRim) {
  for (float lon : {-170.0f, 0.0f, 45.0f, 359.0f}) {
    EXPECT_NEAR(radius_of(CoordinateConversion::GeographicToWorld2D(lon, 90)), 0, 1e-6) << lon;
    EXPECT_NEAR(radius_of(CoordinateConversion::GeographicToWorld2D(lon, 0)), rim() / 2, 1e-5);
    EXPECT_NEAR(radius_of(CoordinateConversion::GeographicToWorld2D(lon, -90)), rim(), 1e-5);
    // Latitudes below −90 are held at the rim: −120 lands at 0.9458, not further out.
    EXPECT_NEAR(radius_of(CoordinateConversion::GeographicToWorld2D(lon, -120)), rim(), 1e-5);
  }
  Vec2 a = CoordinateConversion::GeographicToWorld2D(-90, 10);
  Vec2 b = CoordinateConversion::GeographicToWorld2D(270, 10);
  EXPECT_NEAR(a.x, b.x, 1e-5);
  EXPECT_NEAR(a.y, b.y, 1e-5);
}

TEST_F(CoordinateConversionTest, InverseGivesThePlaceBackAndMeasuresLongitudeCounterClockwise) {
  for (Vec2 place : {Vec2{0, 0}, Vec2{30, 45}, Vec2{-30, -45}, Vec2{179.5f, 89}, Vec2{-179.5f, -89},
                     Vec2{120, -60}}) {
    Vec2 back = CoordinateConversion::World2DToGeographic(
        CoordinateConversion::GeographicToWorld2D(place.x, place.y));
    // One degree from the pole the radius is only about 0.005, so rounding of the position weighs
    // more on the angle there.
    EXPECT_NEAR(back.x, place.x, 2e-3) << place.x << ", " << place.y;
    EXPECT_NEAR(back.y, place.y, 2e-3) << place.x << ", " << place.y;
  }
  // The prime meridian points along +x here: 30° counter-clockwise of it is +30, clockwise −30.
  const float k = 0.017453292f;
  Vec2 ccw = centre() + Vec2{std::cos(30 * k), std::sin(30 * k)} * 0.5f;
  Vec2 cw = centre() + Vec2{std::cos(30 * k), -std::sin(30 * k)} * 0.5f;
  EXPECT_NEAR(CoordinateConversion::World2DToGeographic(ccw).x, 30, 1e-3);
  EXPECT_NEAR(CoordinateConversion::World2DToGeographic(cw).x, -30, 1e-3);
  // Beyond the rim: the South Pole, with the longitude of the direction.
  Vec2 far = CoordinateConversion::World2DToGeographic(centre() + Vec2{0, 5});
  EXPECT_FLOAT_EQ(far.y, -90);
  EXPECT_NEAR(far.x, 90, 1e-3);
}

TEST_F(CoordinateConversionTest, FollowsTheDiscWhenItTurns) {
  Vec2 before = CoordinateConversion::GeographicToWorld2D(40, 20);
  earth->transform().set_local_euler_angles({0, 0, 10});
  Vec2 after = CoordinateConversion::GeographicToWorld2D(40, 20);
  // The angles go from 40° to 50°, clear of the ±180° jump of atan2, so a plain difference is
  // enough.
  float turn = (std::atan2(after.y - centre().y, after.x - centre().x) -
                std::atan2(before.y - centre().y, before.x - centre().x)) /
               0.017453292f;
  EXPECT_NEAR(turn, 10, 1e-3);
  EXPECT_NEAR(radius_of(after), radius_of(before), 1e-5);
  Vec2 back = CoordinateConversion::World2DToGeographic(after);
  EXPECT_NEAR(back.x, 40, 2e-3);
  EXPECT_NEAR(back.y, 20, 2e-3);
}

TEST_F(CoordinateConversionTest, SubPointLongitudeIsRightAscensionMinusSiderealTime) {
  struct Case {
    double gst;
    float ra, decl, lon;
  };
  // An hour is 15°: at 23 h, 0 − 345 = −345 comes back as 15, and at 12 h the result is −180, not
  // +180.
  for (Case c :
       {Case{0, 90, 10, 90}, Case{23, 0, -5, 15}, Case{6, 90, 0, 0}, Case{12, 0, 23, -180}}) {
    TimeDate::GreenwitchSiderealtime = c.gst;
    Vec2 sub = CoordinateConversion::Equatorial2Geographic(c.ra, c.decl);
    EXPECT_NEAR(sub.x, c.lon, 1e-4) << c.gst << " h, RA " << c.ra;
    EXPECT_FLOAT_EQ(sub.y, c.decl);
  }
  // The sidereal time is static and outlives the test.
  TimeDate::GreenwitchSiderealtime = 0;
}

}  // namespace
}  // namespace qv::test
