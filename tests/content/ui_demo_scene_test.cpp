/*
 * Runs the UI demo scene through a headless host and checks the resulting picture pixel by pixel.
 * The fixture opens the host and installs a GL device; the test then loads the scene, runs the
 * world and reads the frame back into the buffer that the colour checks sample. Sample points and
 * expected colours come from the live scene objects, so the checks follow the layout instead of
 * fixed coordinates.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "content/demo/ui_demo_scene.h"
#include "engine/core/clock.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/host/host.h"
#include "engine/render/device.h"
#include "engine/render/gl_device.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_renderer.h"

namespace qv::test {
namespace {

using namespace qv::engine;

// The sample window drawn for real, off screen, and looked at where its parts are.
class UiDemoSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HostOptions options;
    options.headless = true;
    options.width = 540;
    options.height = 1080;
    options.frames = 2;
    options.data_dir = (std::filesystem::temp_directory_path() / "qv_ui_demo_test").string();
    host = std::make_unique<Host>(options);
    // A skip here also keeps the test body from running, so a machine that cannot open the host
    // reports a skip, not a failure.
    if (!host->open()) GTEST_SKIP() << host->error();
    gl = GlDevice::create();
    if (!gl) GTEST_SKIP() << "no GL device";
    Device::install(gl.get());
  }
  // The device was installed as a raw pointer, so it is cleared before the fixture destroys its
  // owner.
  void TearDown() override { Device::install(nullptr); }

  // RGB at a screen point (bottom-left origin).
  std::array<int, 3> at(Vec2 p) const {
    int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    // Four bytes a pixel, rows from the bottom: point (10, 2) starts at byte (2 * 540 + 10) * 4 =
    // 4360. The point must lie inside the picture.
    const uint8_t* px = &pixels[(static_cast<size_t>(y) * 540 + x) * 4];
    return {px[0], px[1], px[2]};
  }
  static void expect_colour(std::array<int, 3> got, Color want, const char* what) {
    Color32 w = want.to32();
    EXPECT_NEAR(got[0], w.r, 2) << what;
    EXPECT_NEAR(got[1], w.g, 2) << what;
    EXPECT_NEAR(got[2], w.b, 2) << what;
  }

  std::unique_ptr<Host> host;
  // Declared after the host, so it is destroyed before it.
  std::unique_ptr<GlDevice> gl;
  std::vector<uint8_t> pixels;
};

TEST_F(UiDemoSceneTest, ShowsTheWindowItsToggleRowAndAClippedScrollList) {
  SystemClock clock;
  World world(clock);
  SceneRenderer scenes;
  UiRenderer ui;
  world.set_render_hook([&] {
    // The interface is drawn second, so it lands on top of the scene.
    scenes.render_frame();
    ui.render(540, 1080);
  });
  content::register_ui_demo_scene();
  SceneManager::load_scene(content::kUiDemoScene);
  host->run(world);
  pixels = host->read_pixels();
  ASSERT_EQ(pixels.size(), 540u * 1080u * 4u);

  auto rect = [](const char* path) {
    Object* o = Object::find("Canvas");
    Transform* t = o->transform().find(path);
    EXPECT_NE(t, nullptr) << path;
    return t->object().get_component<RectTransform>()->screen_rect();
  };
  auto colour = [](const char* path) {
    return Object::find("Canvas")->transform().find(path)->object().get_component<Image>()->colour;
  };

  Rect window = rect("Window");
  expect_colour(at({window.x + 4, window.y + 4}), colour("Window"), "window corner");
  // The toggle that is on shows its mark; the others do not.
  Rect moon_mark = rect("Window/Toggles/Moon/Checkmark");
  expect_colour(at(moon_mark.center()), colour("Window/Toggles/Moon/Checkmark"), "Moon's mark");
  Rect sun = rect("Window/Toggles/Sun");
  expect_colour(at({sun.center().x, moon_mark.center().y}), colour("Window/Toggles/Sun"), "Sun");
  // Rows inside the view are drawn; the part of a row below the view is clipped away.
  Rect view = rect("Window/Scroll View");
  Rect first = rect("Window/Scroll View/Content/Row 1");
  expect_colour(at({first.x + 3, first.center().y}), colour("Window/Scroll View/Content/Row 1"),
                "first row");
  Rect tenth = rect("Window/Scroll View/Content/Row 10");
  // Without this, the window's colour below the view would prove nothing about clipping.
  ASSERT_LT(tenth.y, view.y);  // it reaches below the view
  expect_colour(at({tenth.x + 3, view.y - 3}), colour("Window"), "below the view");

  // The right-aligned Arabic hint has its ink at the right of its field.
  Rect field = rect("Window/Title input");
  int first_ink = -1, last_ink = -1;
  Color32 bg = colour("Window/Title input").to32();
  for (int x = static_cast<int>(field.x); x < static_cast<int>(field.x_max()); ++x)
    for (int y = static_cast<int>(field.y); y < static_cast<int>(field.y_max()); ++y) {
      auto c = at({static_cast<float>(x), static_cast<float>(y)});
      // Channel differences are summed: 25 in each gives 75 and counts as ink, 15 in each gives 45
      // and does not.
      if (std::abs(c[0] - bg.r) + std::abs(c[1] - bg.g) + std::abs(c[2] - bg.b) > 60) {
        if (first_ink < 0) first_ink = x;
        last_ink = x;
        // One inked pixel settles a column, so the scan yields the leftmost and rightmost inked
        // columns.
        break;
      }
    }
  ASSERT_GE(first_ink, 0) << "no Arabic glyphs drawn";
  EXPECT_GT(first_ink, field.center().x);
  EXPECT_GT(last_ink, field.x_max() - 30);
}

}  // namespace
}  // namespace qv::test
