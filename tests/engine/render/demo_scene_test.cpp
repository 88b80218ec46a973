// The demo picture as the app shows it before its own scenes exist: a sprite, a line, English and
// Arabic text, each where the scene puts it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/host/host.h"
#include "engine/render/camera.h"
#include "engine/render/demo_scene.h"
#include "engine/render/gl_device.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/text_mesh.h"
#include "tests/support/scene_test.h"

namespace qv::test {
namespace {

using namespace engine;

// Steps the demo scene once and samples the frame at places worked out from the scene's own
// objects and camera, so the sprite and the texts may move without changing the test.
TEST(DemoSceneTest, ShowsASpriteALineAndBothTexts) {
  HostOptions o;
  o.headless = true;
  o.width = 270;
  o.height = 540;
  o.data_dir = (std::filesystem::temp_directory_path() / "qv_demo_scene_test").string();
  Host host(o);
  if (!host.open()) GTEST_SKIP() << host.error();
  auto gl = GlDevice::create();
  ASSERT_NE(gl, nullptr);
  Device::install(gl.get());
  {
    // The inner scope destroys the renderer and the world while the device is still installed;
    // only then is the pointer cleared.
    ManualClock clock;
    World world(clock);
    SceneRenderer renderer;
    renderer.install(world);
    build_render_demo_scene();
    world.step();
    if (const char* dir = std::getenv("QV_RENDER_TEST_PNG_DIR"))
      host.write_screenshot(std::string(dir) + "/demo.png");
    auto pixels = host.read_pixels();
    // The point has to be on screen, since the index isn't checked. Screen y and the pixel rows
    // both count up from the bottom, so no flip is needed.
    auto at = [&](Vec3 world_point) {
      Vec3 s = Camera::main()->world_to_screen_point(world_point);
      const uint8_t* p = &pixels[(static_cast<size_t>(s.y) * 270 + static_cast<size_t>(s.x)) * 4];
      return Color32{p[0], p[1], p[2], p[3]};
    };
    Color32 sun = at(Object::find("Demo Sprite")->transform().position());
    EXPECT_GT(sun.r, 200);
    EXPECT_GT(sun.g, 150);
    // The line's left end, at x = -2.2, where the sine is about 0.84 and y comes to about 0.18.
    Color32 line_start = at({-2.2f, -0.2f + 0.45f * std::sin(-2.2f * 2.4f), 0});
    EXPECT_GT(line_start.b, 150);  // the line's light blue end
    for (const char* name : {"Demo Text", "Demo Arabic Text"}) {
      Bounds b = Object::find(name)->get_component<TextMesh>()->bounds();
      ASSERT_GT(b.size().x, 1.0f) << name;
      Vec3 lo = Camera::main()->world_to_screen_point(b.min()),
           hi = Camera::main()->world_to_screen_point(b.max());
      // Counts the pixels in the text's screen box whose red is above half.
      int ink = 0;
      for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
        for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x)
          ink += pixels[(static_cast<size_t>(y) * 270 + x) * 4] > 128;
      EXPECT_GT(ink, 100) << name;
    }
  }
  // Device::install was given a raw pointer, so it is cleared before `gl` goes out of scope.
  Device::install(nullptr);
}

}  // namespace
}  // namespace qv::test
