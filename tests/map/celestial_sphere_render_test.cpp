// The Moon's sphere as the celestial shader draws it from the visualizer's "MoonData", seen from
// Riyadh: lit across at full Moon, dark at new Moon, and at first quarter lit on the side the
// kernel's bright-limb position angle gives, turned by the parallactic angle.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/date_time.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "map/celestial_visualizer.h"
#include "map/earth_sript.h"
#include "map/map_state.h"
#include "sky/astro_main.h"
#include "tests/engine/render/gl_scene_test.h"
#include "time/time_date.h"

namespace qv::test {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::Object;

constexpr double kDeg = 0.017453292519943295;

class SphereRenderTest : public GlSceneTest {
 protected:
  SphereRenderTest() { MapState::Reset(); }
  ~SphereRenderTest() override { MapState::Reset(); }
  void SetUp() override {
    GlSceneTest::SetUp();
    if (IsSkipped()) return;
    engine::Shader::add_search_dir(QV_CONTENT_SHADER_DIR);
    camera();
    // The visualizer shows a body only when it is on the map: the Moon's marker.
    EarthSript::Celestial_objects[1].EarthPos = Object::create("Moon");
    Object* sphere = Object::create("Prosdural Moon");
    sphere->add_component<engine::MeshFilter>()->mesh =
        engine::Mesh::quad("quad", {-4, -4}, {4, 4});
    sphere->add_component<engine::MeshRenderer>()->set_shared_material(
        std::make_shared<engine::Material>(engine::Shader::find("celestial")));
    cv = Object::create("Celestial Visualizer")->add_component<CelestialVisualizer>();
    cv->prosedural_moon = sphere;
  }

  // The body at `utc` from Riyadh (the Moon unless said): what the observer sees of it, and its
  // sphere drawn.
  Observer draw(const DateTime& utc, CbodyName body = CbodyName::Moon) {
    AstroMain::Lat = 24.7136f;
    AstroMain::Lon = 46.6753f;
    AstroMain::update(utc);
    ShownSky::Sun = AstroMain::Sun();
    if (body != CbodyName::Moon) {
      EarthSript::Celestial_objects[+body].EarthPos = Object::create("Marker");
      CelestialVisualizer::PickCbodyBody(true, +body);
    }
    const Observer o = AstroMain::CalculateCbody(body).observer_data();
    TimeDate::JulianTime = AstroMain::JD;
    CelestialVisualizer::MoonParallacticAngle = o.ParallacticAngle;
    const auto p = CelestialVisualizer::GetSolarObserverProperties(AstroMain::JD, +body, 0.00069);
    cv->sm = SmoothingFloat(static_cast<float>(360 - p.PA) + o.ParallacticAngle, 0);
    frames(3);
    return o;
  }

  // Over the globe (radius e^MoonData[1] of the quad's half-width, 4 units at 6.4 px a unit):
  // the share of lit pixels and the direction of their brightness-weighted centre.
  struct Lit {
    float share = 0, direction = 0;
  };
  Lit lit() {
    const float r = std::exp(cv->ProseduralMoonGPU_data[1]) * 4 * kSize / 10;
    const float c = kSize / 2.0f;
    int inside = 0, bright = 0;
    double sx = 0, sy = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const float dx = x + 0.5f - c, dy = y + 0.5f - c;
        if (dx * dx + dy * dy > (r - 1.5f) * (r - 1.5f)) continue;
        ++inside;
        const engine::Color32 p = pixel(x, y);
        const float v = (p.r + p.g + p.b) / 3.0f;
        if (v > 40) ++bright;
        sx += v * dx, sy += v * dy;
      }
    return {static_cast<float>(bright) / static_cast<float>(inside),
            static_cast<float>(std::atan2(sy, sx) / kDeg)};
  }
  // Lit pixels beyond 1.3 globe radii: the rings.
  int lit_beyond_the_globe() {
    const float r = std::exp(cv->ProseduralMoonGPU_data[1]) * 4 * kSize / 10;
    const float c = kSize / 2.0f;
    int n = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const float dx = x + 0.5f - c, dy = y + 0.5f - c;
        const engine::Color32 p = pixel(x, y);
        if (dx * dx + dy * dy > 1.69f * r * r && (p.r + p.g + p.b) / 3 > 40) ++n;
      }
    return n;
  }

  CelestialVisualizer* cv = nullptr;
};

TEST_F(SphereRenderTest, LitAcrossAtFullMoonDarkAtNewMoon) {
  draw(DateTime(2024, 4, 23, 20, 0, 0, 0, DateTimeKind::Utc));
  save("sphere_full");
  EXPECT_GT(lit().share, 0.95f);
  draw(DateTime(2024, 4, 8, 18, 0, 0, 0, DateTimeKind::Utc));
  save("sphere_new");
  EXPECT_LT(lit().share, 0.02f);
}

TEST_F(SphereRenderTest, FirstQuarterIsLitOnTheBrightLimbsSide) {
  const Observer o = draw(DateTime(2024, 4, 15, 20, 0, 0, 0, DateTimeKind::Utc));
  save("sphere_quarter");
  const Lit l = lit();
  EXPECT_GT(l.share, 0.35f);
  EXPECT_LT(l.share, 0.65f);
  // The position angle counts from the north through the east, to the left with the zenith up.
  const float want = 90 + o.BrightLimbPositionAngle - o.ParallacticAngle;
  EXPECT_LT(std::fabs(std::remainder(l.direction - want, 360.0f)), 6)
      << "lit towards " << l.direction << "°, the bright limb at " << want << "°";
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

TEST_F(SphereRenderTest, SaturnsRingsShowWideOpenAndVanishEdgeOn) {
  // 2017-10: the rings open 27° towards the Earth; 2025-03-23: the Earth crosses their plane.
  draw(DateTime(2017, 10, 16, 18, 0, 0, 0, DateTimeKind::Utc), CbodyName::Saturn);
  save("sphere_saturn_open");
  EXPECT_GT(lit_beyond_the_globe(), 60);
  draw(DateTime(2025, 3, 23, 12, 0, 0, 0, DateTimeKind::Utc), CbodyName::Saturn);
  save("sphere_saturn_edge_on");
  EXPECT_LT(lit_beyond_the_globe(), 12);
}

}  // namespace
}  // namespace qv::test
