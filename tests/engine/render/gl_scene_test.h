// GlSceneTest: SceneTest with a real OpenGL ES context (SDL's offscreen driver) and the GL
// device installed, one host for the whole test program. Tests skip when no context can be made.
//
//   TEST_F(GlSceneTest, Draws) { camera(); ...; frame(); EXPECT_EQ(pixel(32, 32), red); }
#pragma once

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/texture.h"
#include "tests/support/offscreen_gl.h"
#include "tests/support/scene_test.h"

namespace qv::engine {
inline void PrintTo(const Color32& c, std::ostream* os) {
  *os << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace qv::engine

namespace qv::test {

class GlSceneTest : public SceneTest {
 protected:
  static constexpr int kSize = 64;

  static void SetUpTestSuite() {
    screen_ = new OffscreenGl;
    skip_reason_ = screen_->open(kSize, kSize, "qv_render_gl_test");
  }
  static void TearDownTestSuite() {
    delete screen_;
    screen_ = nullptr;
  }
  void SetUp() override {
    if (!skip_reason_.empty()) GTEST_SKIP() << skip_reason_;
    engine::Application::set_screen(kSize, kSize);
    renderer.install(*world);
  }

  // A camera at z = -10 with 5 units above and below the centre: 6.4 pixels a unit.
  engine::Camera* camera(engine::Color background = engine::Color::black()) {
    auto* c = engine::Object::create("Main Camera")->add_component<engine::Camera>();
    c->object().set_tag("MainCamera");
    c->transform().set_position({0, 0, -10});
    c->background_color = background;
    return c;
  }
  // The screen after the last frame; (0, 0) is the bottom-left pixel.
  engine::Color32 pixel(int x, int y) {
    if (pixels_frame_ != engine::Time::frame_count() || pixels_.empty()) {
      pixels_ = screen_->host->read_pixels();
      pixels_frame_ = engine::Time::frame_count();
    }
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * kSize + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  engine::Color32 pixel_at(engine::Vec3 world) {
    engine::Vec3 s = engine::Camera::main()->world_to_screen_point(world);
    return pixel(static_cast<int>(s.x), static_cast<int>(s.y));
  }
  // Writes the screen to $QV_RENDER_TEST_PNG_DIR/<name>.png when that is set (to look at it).
  void save(const std::string& name) {
    const char* dir = std::getenv("QV_RENDER_TEST_PNG_DIR");
    if (dir && *dir) screen_->host->write_screenshot(std::string(dir) + "/" + name + ".png");
  }

  engine::SceneRenderer renderer;
  static inline OffscreenGl* screen_ = nullptr;
  static inline std::string skip_reason_;

 private:
  std::vector<uint8_t> pixels_;
  int64_t pixels_frame_ = -1;
};

inline bool near(engine::Color32 a, engine::Color32 b, int tolerance = 2) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

}  // namespace qv::test
