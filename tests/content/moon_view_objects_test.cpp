// The body sphere's corner and full view in the main scene, as the full-screen button moves it.
#include <gtest/gtest.h>

#include "content/scenes/main_scene.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/render/renderer.h"
#include "map/celestial_visualizer.h"
#include "map/map_state.h"
#include "shell/button_switches.h"
#include "support/scene_test.h"
#include "ui/allbutton_cont.h"
#include "ui/button_s.h"

namespace qv::test {
namespace {

using engine::Object;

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
  EXPECT_NEAR(size(), 7.929f * 0.6f, 1e-3);

  press_full_screen();
  frames(2);
  EXPECT_FALSE(ButtonSwitches::SecViewIsFull);
  EXPECT_EQ(sphere->parent(), corner);
  EXPECT_FLOAT_EQ(size(), 1);
  EXPECT_EQ(sphere->transform().local_position(), (engine::Vec3{-0.046f, 0, 0}));
}

}  // namespace
}  // namespace qv::test
