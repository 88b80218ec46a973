// What an observer sees of a body record: the per-frame cache, the Moon's topocentric place and
// the meridian hour.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/core/clock.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "sky/astro_main.h"
#include "sky/clock_reading.h"
#include "sky/sky_state.h"

namespace qv {
namespace {

using engine::DateTime;
using engine::DateTimeKind;

class ObserverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SkyState::Reset();
    AstroMain::Lon = 46.6753f;  // Riyadh
    AstroMain::Lat = 24.7136f;
    AstroMain::update(DateTime(2025, 3, 30, 9, 0, 0, 0, DateTimeKind::Utc));
    ClockReading::LocalDateTime = AstroMain::system_time;  // the clock shows the same moment
    world_.step();
  }
  void TearDown() override { SkyState::Reset(); }

  engine::ManualClock clock_;
  engine::World world_{clock_};
};

bool same(const Observer& a, const Observer& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(ObserverTest, ComputedOncePerFrameAndAgainInTheNext) {
  CBody mars = AstroMain::Mars();
  const int64_t before = CBody::observer_computations;
  const Observer first = mars.observer_data();
  const Observer second = mars.observer_data();
  EXPECT_TRUE(same(first, second));
  EXPECT_EQ(CBody::observer_computations, before + 1);
  EXPECT_EQ(mars.fc, static_cast<int32_t>(engine::Time::frame_count()));

  CBody copy = mars;  // a copy carries the cache of its frame
  copy.observer_data();
  EXPECT_EQ(CBody::observer_computations, before + 1);

  clock_.advance(1 / 60.0);
  world_.step();
  const Observer next = mars.observer_data();
  EXPECT_EQ(CBody::observer_computations, before + 2);
  EXPECT_TRUE(same(first, next));  // the same record, recomputed: the same numbers
}

TEST_F(ObserverTest, TheMoonIsSeenFromThePlaceOtherBodiesFromTheCentre) {
  CBody moon = AstroMain::Moon();
  const Observer m = moon.observer_data();
  const QorAA::Vec2 topo = moon.Topocentric();
  EXPECT_EQ(m.Topocentric.x, static_cast<float>(topo.X * 15));
  const double shift = std::hypot((m.Topocentric.x - moon.GeocentricEquatorial.x) *
                                      std::cos(moon.GeocentricEquatorial.y * 0.0174533),
                                  m.Topocentric.y - moon.GeocentricEquatorial.y);
  EXPECT_GT(shift, 0.1);
  EXPECT_LT(shift, 1.1);
  AstroMain::update(DateTime(2025, 3, 30, 6, 0, 0, 0, DateTimeKind::Utc));
  CBody sun = AstroMain::Sun();
  const Observer s = sun.observer_data();
  EXPECT_EQ(s.Topocentric.x, sun.GeocentricEquatorial.x);
  EXPECT_EQ(s.Topocentric.y, sun.GeocentricEquatorial.y);
  EXPECT_EQ(s.PhaseAngle, 180.0f);
  EXPECT_EQ(s.IllumenatedFraction, 1.0f);
  EXPECT_GT(s.Altitude, 20.0f);  // 9 in the morning in Riyadh, the Sun in the east
  EXPECT_GT(s.Azimuth, 60.0f);
  EXPECT_LT(s.Azimuth, 180.0f);
}

// The meridian hour is the UTC time of day less the (unreduced) hour angle, folded into [0, 24):
// at the record's own moment it is when the Sun crosses Riyadh's meridian, near 8:58 UTC.
TEST_F(ObserverTest, SouthernHourFoldsTheTimeOfDayLessTheHourAngle) {
  CBody sun = AstroMain::Sun();  // 9:00 UTC
  const Observer now = sun.observer_data();
  EXPECT_NEAR(now.Southern_Hour, 8.97, 0.02);
  for (int hour : {1, 10, 23}) {
    ClockReading::LocalDateTime = DateTime(2025, 3, 30, hour, 30, 0, 0, DateTimeKind::Utc);
    CBody record = AstroMain::Sun();
    const Observer o = record.observer_data();
    double expected = hour + 0.5 - o.LocalHourAngle;
    expected -= std::floor(expected / 24) * 24;
    EXPECT_NEAR(o.Southern_Hour, expected, 1e-5) << hour;
    EXPECT_GE(o.Southern_Hour, 0.0f);
    EXPECT_LE(o.Southern_Hour, 24.0f);
  }
}

}  // namespace
}  // namespace qv
