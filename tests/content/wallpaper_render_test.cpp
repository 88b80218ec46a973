// The live wallpaper's framing as drawn: the disc found in the picture grows with the zoom, moves
// with the position sliders and turns with the rotation slider.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/scenes/wallpaper_scene.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/date_time.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/render/device.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/texture.h"
#include "map/map_state.h"
#include "shell/app_events.h"
#include "shell/lifecycle/wallpaper_manager.h"
#include "shell/loading_state.h"
#include "shell/wallpaper_data.h"
#include "tests/support/offscreen_gl.h"

namespace qv::test {
namespace {

using namespace qv::engine;

constexpr int kWidth = 540, kHeight = 1080;

struct Framing {
  float zoom = 0, x = 0, y = 0, rotation = 0;
};

// Where the disc is in a picture: the box of its lit pixels, and its brightness around a circle.
struct Disc {
  float cx = 0, cy = 0, width = 0, height = 0;
  std::vector<float> ring;     // 360 samples, counter-clockwise on screen from the right
  float pin_x = 0, pin_y = 0;  // the middle of the pin's red dot
};

class WallpaperRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (auto why = screen.open(kWidth, kHeight, "qv_wallpaper_render"); !why.empty())
      GTEST_SKIP() << why;
    if (!Texture2D::load("/usr/share/xplanet/images/earth.jpg"))
      GTEST_SKIP() << "xplanet-images is not installed";
  }
  void TearDown() override {
    world.reset();
    MapState::Reset();
    WallpaperManager::Reset();
    screen.close();
  }

  // The wallpaper on the desktop with `f` in its file, drawn once the framing has settled.
  Disc render(const Framing& f, const char* shot_name) {
    world.reset();
    MapState::Reset();
    WallpaperManager::Reset();
    WallpaperData::Restart();
    WallpaperData::ZoomLevel = f.zoom;
    WallpaperData::Zoom_Position_X = f.x;
    WallpaperData::Zoom_Position_Y = f.y;
    WallpaperData::EularRotation = f.rotation;
    EXPECT_TRUE(WallpaperData::SaveData());
    WallpaperData::Restart();
    clock = std::make_unique<ManualClock>(
        DateTime(2026, 3, 20, 12, 0, 0, 0, DateTimeKind::Utc).ticks());
    world = std::make_unique<World>(*clock);
    world->set_render_hook([this] { scenes.render_frame(); });
    LoadingState::LoadingDone = true;
    content::register_wallpaper_scene();
    SceneManager::load_scene(content::kWallpaperScene);
    clock->advance(1.0 / 60);
    world->step();
    AppEvents::OnIntroFadedOut();
    for (int i = 0; i < 90; ++i) {
      clock->advance(1.0 / 60);
      world->step();
    }
    pixels = screen.host->read_pixels();
    if (const char* dir = std::getenv("QV_SHOT_DIR"); dir && *shot_name) {
      Texture2D shot(kWidth, kHeight, TextureFormat::Rgba32, false);
      shot.raw_data() = pixels;
      shot.write_png(std::string(dir) + "/" + shot_name);
    }
    return find_disc();
  }

  // Rows bottom-up, as read back; y here counts up from the bottom.
  float brightness(int x, int y) const {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return 0;
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * kWidth + x) * 4];
    return (p[0] + p[1] + p[2]) / (3 * 255.0f);
  }
  Disc find_disc() const {
    int x0 = kWidth, x1 = -1, y0 = kHeight, y1 = -1;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (brightness(x, y) > 0.2f) {
          x0 = std::min(x0, x), x1 = std::max(x1, x);
          y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    Disc d;
    if (x1 < 0) return d;
    float red_x = 0, red_y = 0, reds = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * kWidth + x) * 4];
        if (p[0] > 200 && p[1] < 90 && p[2] < 90) red_x += x, red_y += y, ++reds;
      }
    if (reds > 0) d.pin_x = red_x / reds, d.pin_y = red_y / reds;
    d.cx = (x0 + x1) / 2.0f, d.cy = (y0 + y1) / 2.0f;
    d.width = static_cast<float>(x1 - x0), d.height = static_cast<float>(y1 - y0);
    // Inside the ice rim, where the continents are.
    const float r = 0.3f * d.width;
    for (int a = 0; a < 360; ++a) {
      const float t = a * 3.14159265f / 180;
      d.ring.push_back(brightness(static_cast<int>(d.cx + r * std::cos(t)),
                                  static_cast<int>(d.cy + r * std::sin(t))));
    }
    return d;
  }
  // The turn (degrees, counter-clockwise) that best lays ring `a` onto ring `b`.
  static int best_turn(const std::vector<float>& a, const std::vector<float>& b) {
    int best = 0;
    float best_error = 1e30f;
    for (int s = 0; s < 360; ++s) {
      float e = 0;
      for (int i = 0; i < 360; ++i) {
        const float d = a[static_cast<size_t>(i)] - b[static_cast<size_t>((i + s) % 360)];
        e += d * d;
      }
      if (e < best_error) best_error = e, best = s;
    }
    return best > 180 ? best - 360 : best;
  }

  OffscreenGl screen;
  std::unique_ptr<ManualClock> clock;
  std::unique_ptr<World> world;
  SceneRenderer scenes;
  std::vector<uint8_t> pixels;
};

TEST_F(WallpaperRenderTest, TheFramingZoomsMovesAndTurnsTheDiscOnScreen) {
  const Disc plain = render({}, "wallpaper_plain.png");
  ASSERT_GT(plain.width, 100);
  EXPECT_NEAR(plain.width, plain.height, 4) << "the whole disc is in view";

  // Zoom 0.5: the view narrows from 3.91 to 3.91 - 1.41 half-widths. The disc then overflows the
  // screen's width, so its height measures it.
  const float zoom = 3.91f / (3.91f - 0.5f * 2.82f);
  const Disc zoomed = render({0.5f, 0, 0, 0}, "wallpaper_zoomed.png");
  EXPECT_NEAR(zoomed.height / plain.height, zoom, 0.03f * zoom);

  // One step right moves the camera 0.8 units right, so the disc 0.8 units left; one step down
  // moves the disc up. A world unit is kWidth / (2 × 3.91) pixels at zoom 0.
  const float unit = kWidth / (2 * 3.91f);
  const Disc moved = render({0, 0.5f, 0.5f, 0}, "wallpaper_moved.png");
  EXPECT_NEAR(moved.cx - plain.cx, -0.4f * unit, 3);
  EXPECT_NEAR(moved.cy - plain.cy, 0.4f * unit, 3);

  const Disc turned = render({0, 0, 0, 90}, "wallpaper_turned.png");
  EXPECT_NEAR(turned.cx, plain.cx, 3);
  EXPECT_NEAR(best_turn(plain.ring, turned.ring), 90, 4);
  // The pin turns with the map, so it stays on the observer's place.
  const float before = std::atan2(plain.pin_y - plain.cy, plain.pin_x - plain.cx);
  const float after = std::atan2(turned.pin_y - turned.cy, turned.pin_x - turned.cx);
  EXPECT_NEAR(std::remainder((after - before) * 180 / 3.14159265f, 360.0f), 90, 4);
  EXPECT_NEAR(std::hypot(turned.pin_x - turned.cx, turned.pin_y - turned.cy),
              std::hypot(plain.pin_x - plain.cx, plain.pin_y - plain.cy), 4);
}

}  // namespace
}  // namespace qv::test
