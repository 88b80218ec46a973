#include "map/celestial_bodies.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "disc_fixture.h"
#include "map/celestial_visualizer.h"
#include "map/coordinate_conversion.h"
#include "map/touch_control.h"
#include "shell/app_data.h"
#include "shell/app_event_listener.h"
#include "sky/astro_main.h"
#include "tests/engine/render/log_capture.h"

namespace qv::test {
namespace {

using engine::Vec2;

TEST(CelestialBodiesRecords, EveryNumberOutsideTheMoonAndPlanetsGivesTheSun) {
  CelestialBodies::Sun.Name = "Sun";
  CelestialBodies::Moon.Name = "Moon";
  CelestialBodies::Saturn.Name = "Saturn";
  for (int n : {4, 8, 0, -3})
    EXPECT_EQ(CelestialBodies::get_cbody(n).Name, "Sun") << n;
  EXPECT_EQ(CelestialBodies::get_cbody(1).Name, "Moon");
  EXPECT_EQ(CelestialBodies::get_cbody(7).Name, "Saturn");
}

// The sticker's turn at the pole (0, 0) with the Sun's marker straight up (+y).
TEST(CelestialBodiesStickers, PointOutwardAndLeanByTheAngleFromTheSun) {
  struct Case {
    Vec2 body;
    float want;
    const char* what;
  };
  Vec2 c{0, 0}, sun{0, 2};
  // Radially outward alone is a turn of −m, m the clockwise angle of the body from +y.
  for (Case k : {Case{{0, 1}, 0, "with the Sun: radially outward"},
                 Case{{-1, 0}, 90 - 27.5f, "90° counter-clockwise of the Sun: 27.5° further"},
                 Case{{1, 0}, -90 + 27.5f, "90° clockwise of the Sun: 27.5° back"}}) {
    float got = CelestialBodies::StickerAngle(k.body, c, k.body, sun);
    EXPECT_NEAR(std::remainder(got - k.want, 360.0f), 0, 1e-3) << k.what;
  }
  // At the pole itself there is no angle to lean by.
  EXPECT_NEAR(CelestialBodies::StickerAngle({0, 0}, c, {0, 0}, sun), 0, 1e-3);
}

class CelestialBodiesTest : public DiscTest {
 protected:
  void SetUp() override { make_scene(); }
  float marker_lon(int body) { return CelestialBodies::cbody_smooth_values[body].lonS.target; }
};

// A scene that starts while time travel lies past the calendar's end starts its bodies at the
// present, and the clock comes back there on its first tick.
TEST_F(DiscTest, AStartPastTheCalendarBeginsAtThePresent) {
  std::vector<std::string> errors;
  auto before = engine::Log::set_sink([&](engine::Log::Level level, std::string_view line) {
    if (level == engine::Log::Level::Error) errors.emplace_back(line);
  });
  TimeDate::EngineOffsetHours = 1e8;  // some 11 000 years ahead
  make_scene();
  frames(3);
  engine::Log::set_sink(before);
  EXPECT_THAT(errors, ::testing::IsEmpty());  // no start cut short by an exception
  EXPECT_EQ(TimeDate::EngineOffsetHours, 0);
  EXPECT_EQ(TimeDate::UniversalDateTime.year(), 2024);
}

TEST_F(CelestialBodiesTest, MarkersSettleOnTheSubPointsOfTheMoment) {
  frames(40);
  for (int body : {4, 1}) {
    CBody r = CelestialBodies::get_cbody(body);
    Vec2 sub = CoordinateConversion::Equatorial2Geographic(r.GeocentricEquatorial.x,
                                                           r.GeocentricEquatorial.y);
    Vec2 want = CoordinateConversion::GeographicToWorld2D(sub.x, sub.y);
    engine::Vec3 got = EarthSript::Celestial_objects[body].EarthPos->transform().position();
    EXPECT_NEAR(got.x, want.x, 1e-3) << body;
    EXPECT_NEAR(got.y, want.y, 1e-3) << body;
    EXPECT_EQ(got.z, 0);
    engine::Vec3 sticker = EarthSript::Celestial_objects[body].EarthSticker->transform().position();
    EXPECT_NEAR(sticker.z, -r.GeocentricEquatorial.z / 5, 1e-5);
  }
  EXPECT_FLOAT_EQ(EarthSript::Celestial_objects[4].EarthSticker->transform().local_scale().x,
                  9.323203f);
  EXPECT_FLOAT_EQ(EarthSript::Celestial_objects[1].EarthSticker->transform().local_scale().x,
                  0.2252948f);
  // The sky model is back at the clock's moment after the brackets moved it.
  EXPECT_EQ(AstroMain::system_time, TimeDate::UniversalDateTime.add_seconds(0));
}

// Debug builds name a marker put at a position that is not a number, by its path, with its
// body's place: a NaN there hides the marker and spreads to the stickers and the disc's light.
TEST_F(CelestialBodiesTest, AMarkerPlacedAtANaNIsLoggedByItsPath) {
#ifdef NDEBUG
  GTEST_SKIP() << "markers are checked in debug builds only";
#endif
  frames(2);
  engine::Object* sun = EarthSript::Celestial_objects[4].EarthPos;
  ASSERT_NE(sun, nullptr);
  LogCapture log;
  CelestialBodies::PlaceMarker(sun, {1, 2, 0}, 4);
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(sun->transform().position(), engine::Vec3(1, 2, 0));
  CelestialBodies::PlaceMarker(sun, {1, std::nanf(""), 0}, 4);
  CelestialBodies::PlaceMarker(sun, {1, std::nanf(""), 0}, 4);  // once, not once a frame
  CelestialBodies::PlaceMarker(nullptr, {std::nanf(""), 0, 0}, 4);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].rfind("marker Positions/Sun of Sun placed at a position that is not "
                               "finite: (1, nan, 0) from right ascension ",
                               0),
            0u)
      << log.lines[0];
}

TEST_F(CelestialBodiesTest, LongitudeGlidesTheShortWayAcrossTheSeamAndStaysInOneTurn) {
  frames(40);
  // Time spins: four days in 0.1-hour steps, the markers following every frame.
  float prev = marker_lon(4);
  float worst_jump = 0;
  for (int i = 0; i < 960; ++i) {
    TimeDate::EngineOffsetHours += 0.1;
    frame();
    float lon = marker_lon(4);
    EXPECT_GE(lon, 0);
    EXPECT_LE(lon, 360);
    worst_jump = std::max(worst_jump, std::fabs(std::remainder(lon - prev, 360.0f)));
    prev = lon;
  }
  // 1.5° per frame of sky motion: never the long way round.
  EXPECT_LT(worst_jump, 3);

  // 359° to 1°: two degrees forward.
  SmoothProperties sp;
  sp.lonS = SmoothingFloat(359, 0);
  float moved = 0;
  float last = 359;
  for (int i = 0; i < 30; ++i) {
    frame();
    float v = sp.lonS.SmoothAngle(1, 0.05f);
    sp.lonS.target -= std::floor(sp.lonS.target / 360) * 360;
    moved += std::remainder(v - last, 360.0f);
    last = v;
  }
  EXPECT_NEAR(moved, 2, 1e-3);
}

// The Moon's sticker follows its phase through a lunation of 2024: new, first quarter, full, last.
TEST_F(CelestialBodiesTest, MoonStickerShowsThePhaseOfTheMoment) {
  struct Case {
    engine::DateTime utc;
    int column;
  };
  using engine::DateTime;
  using engine::DateTimeKind;
  for (Case c : {Case{DateTime(2024, 3, 10, 9, 0, 0, 0, DateTimeKind::Utc), 15},
                 Case{DateTime(2024, 3, 17, 4, 11, 0, 0, DateTimeKind::Utc), 8},
                 Case{DateTime(2024, 3, 25, 7, 0, 0, 0, DateTimeKind::Utc), 0},
                 Case{DateTime(2024, 4, 2, 3, 15, 0, 0, DateTimeKind::Utc), 22}}) {
    clock.set_utc_ticks(c.utc.ticks());
    frames(3);
    int column = CelestialVisualizer::SpriteColumn(1);
    // Full sits at both ends of the row.
    int off = std::min(std::abs(column - c.column), 29 - std::abs(column - c.column));
    EXPECT_LE(off, 1) << c.utc.iso_string() << ": column " << column;
    auto* sticker = EarthSript::Celestial_objects[1].EarthSticker;
    EXPECT_EQ(sticker->get_component<engine::SpriteRenderer>()->sprite(),
              CelestialVisualizer::GetSimpleCelestialBodySprite(1));
  }
  EXPECT_GT(CelestialBodies::CurruntObserver.IllumenatedFraction, 0.4f);  // the last quarter
  EXPECT_LT(CelestialBodies::CurruntObserver.IllumenatedFraction, 0.6f);
}

TEST_F(CelestialBodiesTest, SavedPinGivesThePlaceAndMovesThePin) {
  frame();
  engine::Object* pin = engine::Object::create("Your Location");
  earth->YourLocation = pin;
  int told = 0;
  static int* counter;
  counter = &told;
  AppEvents::register_PinPointLocation_Changed += AppEventListener(+[] { ++*counter; });
  Vec2 riyadh = CoordinateConversion::GeographicToWorld2D(46.7f, 24.6f);
  AppData::position = {riyadh.x, riyadh.y, 0};
  CelestialBodies::UpdateLonLatFromSavedData();
  EXPECT_NEAR(CelestialBodies::Longitude, 46.7f, 2e-3);
  EXPECT_NEAR(CelestialBodies::Latitude, 24.6f, 2e-3);
  EXPECT_EQ(pin->transform().position(), AppData::position);
  EXPECT_EQ(TouchControl::WorldMousPosOnClick, riyadh);
  EXPECT_EQ(told, 1);
}

}  // namespace
}  // namespace qv::test
