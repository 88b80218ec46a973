// The body sphere's corner and full view in the main scene, as the full-screen button moves it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "content/scenes/main_scene.h"
#include "content/scenes/map_objects.h"
#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "map/camer_resize.h"
#include "map/celestial_visualizer.h"
#include "map/earth_sript.h"
#include "map/map_state.h"
#include "shell/button_switches.h"
#include "support/scene_test.h"
#include "ui/allbutton_cont.h"
#include "ui/button_s.h"

namespace qv::test {
namespace {

using engine::Object;
using engine::Vec2;

// The ring that turns the map reaches this far from the disc's centre (world units).
constexpr float kRingOuter = 3.72f;

class MoonViewTest : public SceneTest {
 protected:
  MoonViewTest() { MapState::Reset(); }
  void TearDown() override {
    SceneTest::TearDown();
    MapState::Reset();
  }
  static void press_full_screen() {
    ButtonS::Instance = AllbuttonCont::Instance->MoonFull_B;
    ButtonS::FullScreenMode();
  }
};

TEST_F(MoonViewTest, TheFullScreenButtonEnlargesTheSphereFromItsFirstPressAndBack) {
  content::register_main_scene();
  engine::SceneManager::load_scene(content::kMainScene);
  frames(5);
  Object* sphere = Object::find("Prosdural Moon");
  Object* corner = Object::find("Moon Corner");
  ASSERT_NE(sphere, nullptr);
  ASSERT_EQ(CelestialVisualizer::Instance->prosedural_moon, sphere);
  EXPECT_NE(sphere->get_component<engine::Renderer>()->shared_material(), nullptr);
  ASSERT_EQ(sphere->parent(), corner);
  ASSERT_EQ(AllbuttonCont::Instance->MoonFull_B->object().parent(), corner);
  // The sphere's size in units of the corner's (both kept at one on-screen size).
  auto size = [&] {
    return sphere->transform().lossy_scale().x / corner->transform().lossy_scale().x;
  };
  EXPECT_FLOAT_EQ(size(), 1);
  // As the shell does once the loading screen has gone: back to the normal view.
  AllbuttonCont::ResetFulScMoon(255);
  EXPECT_FALSE(ButtonSwitches::SecViewIsFull);
  EXPECT_EQ(sphere->parent(), corner);

  press_full_screen();  // the first press enters the full view
  frames(2);
  EXPECT_TRUE(ButtonSwitches::SecViewIsFull);
  EXPECT_EQ(sphere->parent(), Object::find_with_tag("Moon View"));
  // The big sphere stands where the disc was, at one world size on any screen.
  EXPECT_NEAR(sphere->transform().position().x, content::kEarthPosition.x, 1e-3);
  EXPECT_NEAR(sphere->transform().position().y, content::kEarthPosition.y, 1e-3);
  EXPECT_NEAR(sphere->transform().lossy_scale().x, 7.929f * 0.594f, 1e-3);

  press_full_screen();
  frames(2);
  EXPECT_FALSE(ButtonSwitches::SecViewIsFull);
  EXPECT_EQ(sphere->parent(), corner);
  EXPECT_FLOAT_EQ(size(), 1);
  EXPECT_EQ(sphere->transform().local_position(), (engine::Vec3{-0.046f, 0, 0}));
}

struct Screen {
  int w, h;
};

class MoonViewLayoutTest : public MoonViewTest, public ::testing::WithParamInterface<Screen> {
 protected:
  static Vec2 screen(engine::Vec3 world) {
    const engine::Vec3 s = engine::Camera::main()->world_to_screen_point(world);
    return {s.x, s.y};
  }
  // The Moon's globe on the screen at its largest (nearest): centre and radius, pixels.
  static std::pair<Vec2, float> globe(const Object* sphere) {
    const engine::Vec3 p = sphere->transform().position();
    const float half = 0.95f * std::exp(-0.4f) * sphere->transform().lossy_scale().x;
    return {screen(p), screen({p.x + half, p.y, p.z}).x - screen(p).x};
  }
};

// The small sphere stands on the screen beside the ring, clear of every button; the full view's
// lies inside the ring.
TEST_P(MoonViewLayoutTest, TheCornerSphereKeepsOffTheRingAndTheButtonsAndTheFullOneInsideIt) {
  const Screen s = GetParam();
  engine::Application::set_screen(s.w, s.h);
  engine::Input::reset();
  content::register_main_scene();
  engine::SceneManager::load_scene(content::kMainScene);
  frames(90);  // the camera and the layout settle
  const Object* earth = &EarthSript::Instance->object();
  const Vec2 centre = screen(earth->transform().position());
  engine::Vec3 rim = earth->transform().position();
  rim.x += kRingOuter;
  const float ring = screen(rim).x - centre.x;
  const Object* sphere = Object::find("Prosdural Moon");
  auto [at, radius] = globe(sphere);
  EXPECT_GT(engine::length(at - centre), ring + radius) << "on the ring";
  EXPECT_GE(at.x - radius, 0);
  EXPECT_GE(at.y - radius, 0);
  EXPECT_LE(at.x + radius, static_cast<float>(s.w));
  EXPECT_LE(at.y + radius, static_cast<float>(s.h));
  const float button = 0.36f * ring / kRingOuter * CamerResize::sync_size();
  for (const auto& o : world->objects()) {
    if (!o->get_component<ButtonS>() || !o->active_in_hierarchy()) continue;
    EXPECT_GT(engine::length(screen(o->transform().position()) - at), radius + button)
        << "under " << o->name();
  }

  AllbuttonCont::ResetFulScMoon(255);
  press_full_screen();
  frames(2);
  std::tie(at, radius) = globe(sphere);
  EXPECT_LT(engine::length(at - centre) + radius, ring) << "the full view leaves the ring";
  EXPECT_GT(radius, 0.6f * ring);
  press_full_screen();
}

INSTANTIATE_TEST_SUITE_P(Screens, MoonViewLayoutTest,
                         ::testing::Values(Screen{540, 1080}, Screen{1080, 2340}, Screen{1280, 720},
                                           Screen{1920, 1080}),
                         [](const auto& screen_size) {
                           return std::to_string(screen_size.param.w) + "x" +
                                  std::to_string(screen_size.param.h);
                         });

}  // namespace
}  // namespace qv::test
