#include "map/celestial_visualizer.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "disc_fixture.h"
#include "engine/core/date_time.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "map/rotate_around.h"
#include "map/touch_control.h"
#include "shell/button_switches.h"
#include "shell/commons.h"
#include "sky/astro_main.h"
#include "ui/text/arabic_text.h"

namespace qv::test {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::Object;

constexpr double kDeg = 0.017453292519943295;

TEST(PhaseSprites, ColumnsRunFromFullThroughNewAndRowsByBody) {
  struct Case {
    float signed_phase;
    int column;
  };
  // Full, waxing quarter, new (either sign), waning quarter.
  for (Case c : {Case{0, 0}, Case{-90, 8}, Case{180, 15}, Case{-180, 15}, Case{90, 22}})
    EXPECT_EQ(CelestialVisualizer::PhaseColumn(c.signed_phase), c.column) << c.signed_phase;
  // Saturn's ring opening: edge-on in the middle, its widest from the Earth (±27°) near 10 and 19.
  EXPECT_EQ(CelestialVisualizer::RingColumn(0), 14);  // 14.5, halves to even
  EXPECT_EQ(CelestialVisualizer::RingColumn(-27), 10);
  EXPECT_EQ(CelestialVisualizer::RingColumn(27), 19);
  int rows[] = {0, 5, 4, 3, 2, 2, 1, 0};
  for (int body = 1; body <= 7; ++body)
    EXPECT_EQ(CelestialVisualizer::SpriteRow(body), rows[body]);
}

TEST(PhaseSprites, CutsTheInsetRectangleOfTheCellAndCachesIt) {
  CelestialVisualizer::CashSprites.clear();
  auto s = CelestialVisualizer::GetSimpleCelestialBodySprite(5);
  ASSERT_NE(s, nullptr) << "assets/planet textures.png";
  ASSERT_EQ(s->texture()->width(), 1920);
  ASSERT_EQ(s->texture()->height(), 384);
  const float u = 1 / std::sqrt(2.0f);
  engine::Rect r = s->rect();
  EXPECT_NEAR(std::fmod(r.x, 64), 3.7f * u, 1e-3);
  EXPECT_NEAR(r.y, 2 * 64 + 3.7f * u, 1e-3);  // Mars: row 2
  EXPECT_NEAR(r.width, 64 - 13.69f * u, 1e-3);
  EXPECT_NEAR(r.height, 64 - 13.69f * u, 1e-3);
  EXPECT_EQ(CelestialVisualizer::GetSimpleCelestialBodySprite(5), s);
}

TEST(EyeTrack, FadesInOverEightDegreesAboutTheHorizon) {
  struct Case {
    float altitude, alpha;
  };
  for (Case c :
       {Case{-10, 0}, Case{-4, 0}, Case{-2, 0.25f}, Case{0, 0.5f}, Case{4, 1}, Case{30, 1}})
    EXPECT_FLOAT_EQ(CelestialVisualizer::EyeTrackAlpha(c.altitude), c.alpha) << c.altitude;
}

TEST(SolarObserverCache, ReusedOnlyWithinTheIntervalEitherWayInTime) {
  CelestialVisualizer::Cash_JulianTimeSinceLastUpdate.clear();
  CelestialVisualizer::Cash_SolarObserverProperties.clear();
  const double jd = 2460416.3333;  // 2024-04-15 20:00 UTC
  auto kernel = [](double at) {
    QorAA::SolarObserverProperties p{};
    QorAA::GetSubObserverSolarPoints(at, 1, p);
    return p;
  };
  const double first = CelestialVisualizer::GetSolarObserverProperties(jd, 1, 0.00069).SubSolarLon;
  EXPECT_DOUBLE_EQ(first, kernel(jd).SubSolarLon);
  struct Case {
    double offset;  // days from the cached moment
    bool reused;
  };
  // Half a minute either way keeps the points; a day back must not (the Sun moves 12° on the
  // Moon a day), nor a minute and a half ahead.
  for (Case c : {Case{0.0003, true}, Case{-0.0003, true}, Case{-1, false}, Case{0.001, false}}) {
    CelestialVisualizer::Cash_JulianTimeSinceLastUpdate[1] = jd;
    CelestialVisualizer::Cash_SolarObserverProperties[1] = kernel(jd);
    const double got =
        CelestialVisualizer::GetSolarObserverProperties(jd + c.offset, 1, 0.00069).SubSolarLon;
    EXPECT_DOUBLE_EQ(got, c.reused ? first : kernel(jd + c.offset).SubSolarLon) << c.offset;
    EXPECT_DOUBLE_EQ(CelestialVisualizer::Cash_JulianTimeSinceLastUpdate[1],
                     c.reused ? jd : jd + c.offset)
        << c.offset;
  }
  // Each body has its own entry.
  CelestialVisualizer::GetSolarObserverProperties(jd, 7, 2);
  EXPECT_NE(CelestialVisualizer::Cash_SolarObserverProperties[7].SubObserverLat,
            CelestialVisualizer::Cash_SolarObserverProperties[1].SubObserverLat);
}

// The small disc scene with the visualizer, its sphere and its name tag, at a moment, seen from
// Riyadh.
class VisualizerTest : public DiscTest {
 protected:
  void SetUp() override {
    make_scene();
    Object* o = Object::create("Celestial Visualizer");
    cv = o->add_component<CelestialVisualizer>();
    Object* sphere = Object::create("Prosdural Moon");
    auto quad = std::make_shared<engine::Mesh>("quad");
    sphere->add_component<engine::MeshFilter>()->mesh = quad;
    sphere->add_component<engine::MeshRenderer>()->set_shared_material(
        std::make_shared<engine::Material>());
    cv->prosedural_moon = sphere;
    cv->celestial2 = std::make_shared<engine::Shader>("celestial", "");
    Object* tracker = Object::create("Tracked Marker");
    Object::create("Name", tracker)->add_component<engine::TextMesh>();
    cv->TrackedMarker = tracker;
    Object* pivot = Object::create("Eye Track Pivot");
    pivot->add_component<RotateAround>();
    cv->MoonEyeTrack = Object::create("MoonEyeTrack", pivot);
    eye = Object::create("Eye", cv->MoonEyeTrack)->add_component<engine::SpriteRenderer>();
    CelestialBodies::Latitude = 24.7136f;
    CelestialBodies::Longitude = 46.6753f;
  }
  void at(int day, int hour, int minute = 0) {
    clock.set_utc_ticks(DateTime(2024, 4, day, hour, minute, 0, 0, DateTimeKind::Utc).ticks());
    frames(3);
  }
  const std::shared_ptr<engine::Material>& material() const { return cv->curmat; }
  Object* marker(int body) const { return EarthSript::Celestial_objects[body].EarthPos; }

  CelestialVisualizer* cv = nullptr;
  engine::SpriteRenderer* eye = nullptr;
};

// The direction on the screen (x right, y up) the lit side faces, from "MoonData" as the sphere
// shader reads it: the sub-solar point in the body's upright frame, turned by the image rotation.
float lit_side_on_screen(const std::array<float, 7>& d) {
  const double lat_o = -d[2] * kDeg, lon_o = d[3] * kDeg;
  const double lat_s = -d[5] * kDeg, lon_s = d[4] * kDeg;
  const double s[3] = {std::cos(lat_s) * std::cos(lon_s), std::cos(lat_s) * std::sin(lon_s),
                       std::sin(lat_s)};
  const double x[3] = {-std::sin(lon_o), std::cos(lon_o), 0};
  const double y[3] = {-std::sin(lat_o) * std::cos(lon_o), -std::sin(lat_o) * std::sin(lon_o),
                       std::cos(lat_o)};
  const double sx = s[0] * x[0] + s[1] * x[1], sy = s[0] * y[0] + s[1] * y[1] + s[2] * y[2];
  const double a = -d[0] * kDeg;  // upright frame → screen
  return static_cast<float>(
      std::atan2(std::sin(a) * sx + std::cos(a) * sy, std::cos(a) * sx - std::sin(a) * sy) / kDeg);
}

float angle_between(float a, float b) {
  return std::fabs(std::remainder(a - b, 360.0f));
}

TEST_F(VisualizerTest, MoonDataAgreesWithTheKernelsPhaseAndBrightLimb) {
  struct Case {
    int day, hour;
    float phase;  // the observer record's phase angle, roughly
  };
  // Near full (04-23 23:49 UTC), first quarter (04-15 19:13), new (04-08 18:21, the eclipse).
  for (Case c : {Case{23, 20, 2}, Case{15, 20, 90}, Case{8, 18, 179}}) {
    at(c.day, c.hour);
    ASSERT_EQ(CelestialVisualizer::CurrentPhysicalObject, 1);
    CelestialVisualizer::CalMoonParallacticAngle();
    cv->UpdateAngle(TimeDate::JulianTime, false);
    const auto& d = cv->ProseduralMoonGPU_data;
    const Observer o = CelestialBodies::record(1).observer_data();
    // The angle at the Moon between the Earth and the Sun is the phase angle.
    const double lat_o = -d[2] * kDeg, lat_s = -d[5] * kDeg, dlon = (d[4] - d[3]) * kDeg;
    const double between = std::acos(std::sin(lat_o) * std::sin(lat_s) +
                                     std::cos(lat_o) * std::cos(lat_s) * std::cos(dlon)) /
                           kDeg;
    EXPECT_NEAR(between, o.PhaseAngle, 0.6) << c.day;
    EXPECT_NEAR(o.PhaseAngle, c.phase, 3) << c.day;
    // The lit side faces the bright limb's position angle, counted from the north through the
    // east (to the left), turned by the parallactic angle for the zenith up.
    if (c.phase < 170) {
      const float want = 90 + o.BrightLimbPositionAngle - o.ParallacticAngle;
      EXPECT_LT(angle_between(lit_side_on_screen(d), want), 2) << c.day;
    }
    EXPECT_FLOAT_EQ(d[6], 90);
    EXPECT_GE(d[1], -0.6f);
    EXPECT_LE(d[1], -0.4f);
    EXPECT_EQ(material()->get_float_array("MoonData").size(), 7u);
  }
}

TEST_F(VisualizerTest, SaturnsSphereOpensItsRingsAsMeeusSaysAndGetsItsLook) {
  at(15, 20);
  earth->AddCelestialObject(7);
  CelestialVisualizer::PickCbodyBody(true, 7);
  ASSERT_EQ(CelestialVisualizer::CurrentPhysicalObject, 7);
  EXPECT_TRUE(material()->is_keyword_enabled("_ShowRing"));
  EXPECT_FALSE(material()->is_keyword_enabled("_USE_NORMAL_MAPS"));
  EXPECT_NE(material()->get_texture("_SecTex"), nullptr);
  EXPECT_EQ(material()->render_queue(), 3000);
  cv->UpdateAngle(TimeDate::JulianTime, false);
  const auto& d = cv->ProseduralMoonGPU_data;
  // The Earth's Saturnicentric latitude over the ring plane (Meeus ch. 45), made planetographic.
  QorAA::CAASaturnRingDetails rings{};
  QorAA::GetPhysicalCbodyData(TimeDate::JulianTime,
                              static_cast<int>(PhysicalCbody::PhysicalSaturnRings), &rings, 0, 0);
  const double f = 0.09796243446;
  const double graphic = std::atan(std::tan(rings.B * kDeg) / ((1 - f) * (1 - f))) / kDeg;
  EXPECT_NEAR(-d[2], graphic, 0.5);
  EXPECT_LE(d[1], -0.89f);
  EXPECT_GE(d[1], -1.09f);
  EXPECT_FLOAT_EQ(d[6], 0);
  // The Moon again when Saturn leaves the map.
  earth->RemoveCelestialObject(7);
  EXPECT_EQ(CelestialVisualizer::CurrentPhysicalObject, 1);
  EXPECT_TRUE(material()->is_keyword_enabled("_USE_NORMAL_MAPS"));
  EXPECT_FALSE(material()->is_keyword_enabled("_ShowRing"));
}

TEST_F(VisualizerTest, ATapFocusesTheNearestMarkerWithinItsLimits) {
  at(15, 20);
  earth->AddCelestialObject(5);  // Mars
  frames(2);
  // The Moon's marker at the origin, Mars's 0.2 to its right.
  marker(1)->transform().set_position({0, 0, 0});
  marker(5)->transform().set_position({0.2f, 0, 0});
  struct Case {
    const char* what;
    float press_dx;  // from the Moon's marker
    float moved;     // between press and release
    bool out_of_bounds;
    int focus;  // afterwards
  };
  const Case cases[] = {
      {"moved 0.1", 0.14f, 0.1f, false, 1},    {"out of view", 0.14f, 0, true, 1},
      {"0.35 from both", -0.35f, 0, false, 1}, {"nearer Mars", 0.14f, 0.05f, false, 5},
      {"nearer the Moon", 0.06f, 0, false, 1},
  };
  for (const Case& c : cases) {
    CelestialVisualizer::PickCbodyBody(true, 1);
    CelestialVisualizer::DetachTracker();
    TouchControl::WorldMousPosOnClick = {c.press_dx, 0};
    TouchControl::WorldMousPos = {c.press_dx, c.moved};
    TouchControl::OutOfBounds = c.out_of_bounds;
    CelestialVisualizer::PickCbodyBody(false, -1);
    EXPECT_EQ(CelestialVisualizer::CurrentPhysicalObject, c.focus) << c.what;
    const bool tagged = cv->TrackedMarker->parent() != nullptr;
    EXPECT_EQ(tagged, c.press_dx != -0.35f && c.moved < 0.1f && !c.out_of_bounds) << c.what;
  }
  EXPECT_EQ(cv->TrackedMarker->parent(), marker(1));
  EXPECT_EQ(cv->TrackedMarker->child(0)->get_component<engine::TextMesh>()->text, "Moon");
  EXPECT_FLOAT_EQ(cv->TrackedMarker->transform().local_position().z, -6.5f);
  TouchControl::OutOfBounds = false;
}

TEST_F(VisualizerTest, TappingTheFocusedBodyTagsItAgainWithoutReloadingItsLook) {
  at(15, 20);
  earth->AddCelestialObject(5);
  frames(2);  // Mars's marker leaves the Moon's, where it was cloned
  CelestialVisualizer::PickCbodyBody(true, 5);
  EXPECT_EQ(cv->TrackedMarker->child(0)->get_component<engine::TextMesh>()->text, "Mars");
  EXPECT_EQ(cv->MoonEyeTrack->parent()->get_component<RotateAround>()->target, marker(5));
  auto mark = std::make_shared<engine::Texture2D>(1, 1);
  material()->set_texture("_MainTex", mark);
  CelestialVisualizer::DetachTracker();
  const engine::Vec3 mars = marker(5)->transform().position();
  TouchControl::WorldMousPosOnClick = TouchControl::WorldMousPos = {mars.x, mars.y};
  CelestialVisualizer::PickCbodyBody(false, -1);
  EXPECT_EQ(cv->TrackedMarker->parent(), marker(5));
  EXPECT_EQ(material()->get_texture("_MainTex"), mark);
  // In Arabic the tag reads the body's Arabic name.
  Commons::main_language = AppLanguage::Arb;
  CelestialVisualizer::AttachTracker(5);
  EXPECT_EQ(cv->TrackedMarker->child(0)->get_component<engine::TextMesh>()->text,
            ArabicText::arabic_symbols("Mars"));
  Commons::main_language = AppLanguage::Eng;
}

TEST_F(VisualizerTest, FollowsTheFrameButNotInCompassModeOrTheWeatherView) {
  at(15, 20);
  eye->color.a = 0.3f;
  frames(2);
  EXPECT_FLOAT_EQ(eye->color.a, 0.3f);  // eye tracking off: the sign is left alone
  ButtonSwitches::EyeTrackFactor = 0;
  frames(2);
  EXPECT_FLOAT_EQ(eye->color.a,
                  CelestialVisualizer::EyeTrackAlpha(CelestialBodies::CurruntObserver.Altitude));
  EXPECT_FLOAT_EQ(CelestialVisualizer::MoonParallacticAngle,
                  CelestialBodies::CurruntObserver.ParallacticAngle);
  const std::vector<float> before = material()->get_float_array("MoonData");
  for (int32_t* factor : {&ButtonSwitches::CompassFactor, &ButtonSwitches::ShowWeatherFactor}) {
    *factor = 0;
    clock.advance(3600);
    frames(2);
    EXPECT_EQ(material()->get_float_array("MoonData"), before);
    *factor = 1;
  }
  frames(2);
  EXPECT_NE(material()->get_float_array("MoonData"), before);
  ButtonSwitches::EyeTrackFactor = 1;
}

TEST_F(VisualizerTest, ATimeSkipSamplesTheParallacticAngleAgainAFifthOfASecondLater) {
  at(15, 20);
  frames(20);  // the start's own sampling is done
  CelestialVisualizer::MoonParallacticAngle = 999;
  AppEvents::OnTimeSkipped();
  frames(6, 0.025);  // 0.15 s
  EXPECT_EQ(CelestialVisualizer::MoonParallacticAngle, 999);
  frames(4, 0.025);
  EXPECT_FLOAT_EQ(CelestialVisualizer::MoonParallacticAngle,
                  CelestialBodies::CurruntObserver.ParallacticAngle);
}

// The angle belongs to the observer: a new place samples it again 0.2 s later (the place saved
// before arrives after the start's own sample, which had the default place's angle), a moving
// clock at once.
TEST_F(VisualizerTest, ANewPlaceOrAMovingClockSamplesTheParallacticAngleAgain) {
  at(15, 20);
  frames(20);
  CelestialVisualizer::MoonParallacticAngle = 999;
  AppEvents::OnPinPointLocation_Changed();
  frames(10, 0.025);
  EXPECT_FLOAT_EQ(CelestialVisualizer::MoonParallacticAngle,
                  CelestialBodies::CurruntObserver.ParallacticAngle);
  CelestialVisualizer::MoonParallacticAngle = 999;
  AppEvents::OnTime_Changed();
  EXPECT_FLOAT_EQ(CelestialVisualizer::MoonParallacticAngle,
                  CelestialBodies::CurruntObserver.ParallacticAngle);
}

}  // namespace
}  // namespace qv::test
