// The main scene as the app loads it, driven by scripted fingers: the time wheel inside the disc,
// a flick, the ring, and the camera's default framing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "content/scenes/main_scene.h"
#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "map/camer_resize.h"
#include "map/map_state.h"
#include "map/touch_control.h"
#include "shell/app_data.h"
#include "shell/app_events.h"
#include "tests/support/scene_test.h"
#include "time/time_date.h"

namespace qv::test {
namespace {

using engine::Input;
using engine::Object;
using engine::Vec2;
using engine::Vec3;

namespace fs = std::filesystem;

class MainSceneTouchTest : public SceneTest {
 protected:
  MainSceneTouchTest() {
    folder_ = fs::temp_directory_path() / ("qv_main_touch_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    engine::Application::set_persistent_data_path(folder_.string());
    AppData::Restart();
    MapState::Reset();
    engine::Application::set_screen(1080, 2160);
    Input::reset();
    content::register_main_scene();
    engine::SceneManager::load_scene(content::kMainScene);
    frames(90);  // the camera settles on its default framing
    earth = Object::find_with_tag("Earth");
  }
  ~MainSceneTouchTest() override {
    world.reset();
    MapState::Reset();
    Input::reset();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  // The screen pixel of a point at `r` world units from the disc's centre, at `degrees`.
  Vec2 around(float r, float degrees) const {
    Vec3 c = earth->transform().position();
    float a = degrees * 3.14159265f / 180;
    Vec3 s = engine::Camera::main()->world_to_screen_point(
        {c.x + r * std::cos(a), c.y + r * std::sin(a), c.z});
    return {s.x, s.y};
  }
  void drag_around(float r, float from, float sweep, double dt) {
    Input::press_pointer(around(r, from));
    frame(dt);
    for (int i = 1; i <= 9; ++i) {
      Input::move_pointer(around(r, from + sweep * i / 9));
      frame(dt);
    }
  }

  fs::path folder_;
  Object* earth = nullptr;
};

TEST_F(MainSceneTouchTest, TheDefaultFramingShowsTheWholeDiscWidth) {
  ASSERT_NE(earth, nullptr);
  ASSERT_NE(CamerResize::Instance, nullptr);
  EXPECT_NEAR(CamerResize::ResizeValue, 3.91f, 1e-3);
  EXPECT_NEAR(engine::Camera::main()->orthographic_size, 7.82f, 1e-2);
  // The disc is on the screen.
  Vec2 c = around(0, 0);
  EXPECT_GT(c.x, 0);
  EXPECT_LT(c.x, 1080);
  EXPECT_GT(c.y, 0);
  EXPECT_LT(c.y, 2160);
}

TEST_F(MainSceneTouchTest, DraggingInsideTheDiscWindsTimeAndAFlickKeepsItSpinning) {
  ASSERT_NE(earth, nullptr);
  drag_around(1.5f, 120, -90, 0.1);  // slowly: 90° in 0.9 s is 6.7 hours per second
  EXPECT_NEAR(TimeDate::EngineOffsetHours, 6, 1e-2);
  Input::release_pointer(around(1.5f, 30));
  frame(0.1);
  ASSERT_GT(TouchControl::TouchSpeed, 3);
  double spun = TimeDate::EngineOffsetHours;
  frames(10, 0.1);
  EXPECT_NEAR(TimeDate::EngineOffsetHours - spun, TouchControl::TouchSpeed, 1e-3);
  // A press stops it.
  Input::press_pointer(around(1.5f, 0));
  frame();
  Input::release_pointer(around(1.5f, 0));
  frame();
  EXPECT_EQ(TouchControl::TouchSpeed, 0);
}

TEST_F(MainSceneTouchTest, DraggingTheRingTurnsTheMap) {
  ASSERT_NE(earth, nullptr);
  float before = earth->transform().local_euler_angles().z;
  drag_around(4.0f, 200, 30, 1.0 / 60);
  Input::release_pointer(around(4.0f, 230));
  frame();
  float turned = earth->transform().local_euler_angles().z - before;
  EXPECT_NEAR(std::remainder(turned, 360.0f), 30, 1e-2);
  EXPECT_NEAR(AppData::viewAngDelta, -30, 1e-2);
  EXPECT_EQ(TimeDate::EngineOffsetHours, 0);
}

}  // namespace
}  // namespace qv::test
