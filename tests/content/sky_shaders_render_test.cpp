// The sky dome's and the direction bar's shaders drawn on the GPU: the dome puts a body at its
// azimuth and altitude with north where "_CompassData" says (east clockwise from it, as the map
// lies under the dome) and draws nothing without "_WithDome"; the strip lays the directions out
// with the heading in the middle, N in red.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/map_objects.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/date_time.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "tests/support/offscreen_gl.h"

namespace qv::test {
namespace {

using namespace qv::engine;

constexpr int kSize = 200;  // pixels; the camera shows 2 units, 100 pixels to the unit
constexpr float kStrip = 0.25f;

class SkyShadersRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (auto why = screen.open(kSize, kSize, "qv_sky_shaders"); !why.empty()) GTEST_SKIP() << why;
    content::add_content_shaders();
    clock = std::make_unique<ManualClock>(DateTime(2026, 3, 20, 12, 0, 0).ticks());
    world = std::make_unique<World>(*clock);
    camera = Object::create("Camera")->add_component<Camera>();
    camera->transform().set_position({0, 0, -10});
    camera->orthographic_size = 1;  // the view is 2 units across
    camera->background_color = {0, 0, 0, 1};
    target = std::make_shared<RenderTexture>(kSize, kSize);
    camera->target_texture = target;
  }
  void TearDown() override {
    world.reset();
    Shader::clear_globals();
    screen.close();
  }

  // A unit quad scaled to `w` × `h` units about the origin, drawn with `shader`.
  std::shared_ptr<Material> quad(const char* shader, float w, float h) {
    Object* o = Object::create(shader);
    o->transform().set_local_scale({w, h, 1});
    o->add_component<MeshFilter>()->mesh = Mesh::quad(shader, {-0.5f, -0.5f}, {0.5f, 0.5f});
    auto m = std::make_shared<Material>(Shader::find(shader));
    o->add_component<MeshRenderer>()->set_shared_material(m);
    return m;
  }
  // The picture, bottom-up rows.
  std::vector<uint8_t> draw() {
    camera->render();
    std::vector<uint8_t> px;
    EXPECT_TRUE(target->read_back(0, 0, kSize, kSize, px));
    if (const char* dir = std::getenv("QV_SHOT_DIR")) {
      Texture2D t(kSize, kSize);
      for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
          t.set_pixel32(x, y, at(px, x, y));
      t.write_png(std::string(dir) + "/sky_shader_" + std::to_string(++shots) + ".png");
    }
    return px;
  }
  // A pixel of the picture (x from the left, y from the bottom).
  static Color32 at(const std::vector<uint8_t>& px, int x, int y) {
    const uint8_t* p = &px[(static_cast<size_t>(y) * kSize + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  static bool yellow(Color32 c) { return c.r > 180 && c.g > 140 && c.b < 120; }
  static bool red(Color32 c) { return c.r > 180 && c.g < 140 && c.b < 120; }

  OffscreenGl screen;
  std::unique_ptr<ManualClock> clock;
  std::unique_ptr<World> world;
  Camera* camera = nullptr;
  std::shared_ptr<RenderTexture> target;
  int shots = 0;
};

TEST_F(SkyShadersRenderTest, TheDomeDrawsEachBodyAtItsAzimuthAndAltitude) {
  auto dome = quad("dome", 2, 2);  // the horizon 0.43 × 2 = 0.86 units out: 86 pixels
  dome->set_keyword("_WithDome", true);
  Shader::set_global_int("cbodies_flag", 8);  // the Sun
  std::vector<float> azm(7, 0), alt(7, 0);
  const struct {
    float north_deg, azimuth, altitude;
    int x, y;  // where the Sun's dot is, pixels from the lower left
  } cases[] = {
      {0, 90, 2, 184, 100},      // north up: east on the right, just over the horizon
      {90, 90, 2, 100, 184},     // north to the left: east up
      {0, 180, 45, 100, 57},     // south, halfway up
      {0, 0, 90, 100, 100},      // the zenith in the middle
      {270, 270, 30, 100, 157},  // north to the right: west up, a third of the way in
  };
  for (const auto& c : cases) {
    azm[3] = c.azimuth;
    alt[3] = c.altitude;
    Shader::set_global_float_array("azm_container", azm);
    Shader::set_global_float_array("alt_container", alt);
    Shader::set_global_vector("_CompassData", {0, c.north_deg, 0, 0});
    const std::vector<uint8_t> px = draw();
    EXPECT_TRUE(yellow(at(px, c.x, c.y))) << c.north_deg << " " << c.azimuth;
    // Not mirrored: the opposite point of the chart has no Sun.
    EXPECT_FALSE(yellow(at(px, 200 - c.x, 200 - c.y)) && (c.x != 100 || c.y != 100))
        << c.north_deg << " " << c.azimuth;
  }
  dome->set_keyword("_WithDome", false);
  const std::vector<uint8_t> off = draw();
  for (int x : {30, 100, 186})
    EXPECT_EQ(at(off, x, 100).r + at(off, x, 100).g + at(off, x, 100).b, 0) << x;
}

TEST_F(SkyShadersRenderTest, TheStripPutsTheHeadingInTheMiddleAndNorthInRed) {
  // Two units across for the whole turn, as wide for 45° as in the app's bar, a quarter high.
  auto bar = quad("dir_bar", 2, kStrip);
  const struct {
    float heading;
    int north_x;  // where N's letter stands
  } cases[] = {{0, 100}, {0.25f, 50}, {0.75f, 150}};
  for (const auto& c : cases) {
    bar->set_float_array("BarData", {-1, 1, c.heading});
    const std::vector<uint8_t> px = draw();
    int red_near = 0, red_elsewhere = 0;
    // The letters' rows: 0.44 to 0.78 of the strip's height.
    const int bottom = kSize / 2 - static_cast<int>(kStrip * 50);
    for (int y = bottom + static_cast<int>(kStrip * 100 * 0.46f);
         y < bottom + static_cast<int>(kStrip * 100 * 0.76f); ++y)
      for (int x = 0; x < kSize; ++x)
        if (red(at(px, x, y))) ++(std::abs(x - c.north_x) < 10 ? red_near : red_elsewhere);
    EXPECT_GT(red_near, 5) << c.heading;
    EXPECT_EQ(red_elsewhere, 0) << c.heading;
  }
}

}  // namespace
}  // namespace qv::test
