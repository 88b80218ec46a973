/*
 * Loads the main and wallpaper scenes through the scene manager, steps a few frames and checks the
 * object graph that results: tags, names, child order, and the links held by the disc's static
 * registry. Each test registers its scenes before loading them and looks objects up only after at
 * least one frame. The registry and the instance pointers are static, so the tests share them, and
 * the last test checks that they follow the scene from one load to the next.
 */
#include <gtest/gtest.h>

#include "content/scenes/main_scene.h"
#include "content/scenes/wallpaper_scene.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "map/camer_resize.h"
#include "map/celestial_visualizer.h"
#include "map/earth_sript.h"
#include "map/map_state.h"
#include "map/touch_control.h"
#include "shell/app_events.h"
#include "shell/app_settings.h"
#include "support/scene_test.h"
#include "time/time_date.h"

namespace qv::test {
namespace {

using engine::Object;

class MapScenesTest : public SceneTest {
 protected:
  // Map state is reset last, after the base fixture's own teardown.
  void TearDown() override {
    SceneTest::TearDown();
    MapState::Reset();
  }
  // Null for a null parent or an index past the last child, so nested lookups pass a missing
  // object along instead of crashing. Only the upper bound is checked, so `i` must not be
  // negative.
  static Object* child(Object* o, int i) {
    return o && i < o->child_count() ? o->child(i) : nullptr;
  }
};

// What the disc, the markers, touch and the framing find by tag, name and child order.
TEST_F(MapScenesTest, MainSceneHasTheObjectsTheMapReadsInTheirOrder) {
  content::register_main_scene();
  engine::SceneManager::load_scene(content::kMainScene);
  frame();
  // Stops the test here, because front() on an empty list is undefined.
  ASSERT_FALSE(world->objects().empty());
  EXPECT_NE(world->objects().front()->get_component<engine::EventSystem>(), nullptr);
  EXPECT_NE(engine::Camera::main(), nullptr);
  EXPECT_NE(TimeDate::Instance, nullptr);
  EXPECT_NE(CelestialVisualizer::Instance, nullptr);
  EXPECT_NE(TouchControl::Instance, nullptr);
  EXPECT_NE(CamerResize::Instance, nullptr);
  ASSERT_NE(EarthSript::Instance, nullptr);

  Object* earth = Object::find_with_tag("Earth");
  // Compares addresses: the tag and the singleton must lead to the same object, not just to
  // similar ones.
  ASSERT_EQ(earth, &EarthSript::Instance->object());
  EXPECT_EQ(child(earth, 0)->transform().local_position(), (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(child(earth, 1)->transform().local_position(), (engine::Vec3{0.4729f, 0, 0}));
  // The tolerance accepts 2.85 to 3.55.
  EXPECT_NEAR(EarthSript::Instance->GetEarthMaxDeclination(), 3.2f, 0.35f);

  Object* pos = Object::find_with_tag("posContainer");
  Object* stk = Object::find_with_tag("stkContainer");
  EXPECT_EQ(child(pos, 0), Object::find_with_tag("Moon"));
  EXPECT_EQ(child(pos, 1), Object::find_with_tag("Sun"));
  EXPECT_EQ(child(stk, 0)->name(), "Moon");
  EXPECT_EQ(child(stk, 1)->name(), "Sun");
  Object* bar_stickers = child(Object::find("Point To Objects"), 0);
  ASSERT_NE(bar_stickers, nullptr);
  EXPECT_GE(child(bar_stickers, 0)->child_count(), 3);
  EXPECT_EQ(child(Object::find("Left and Right Bar cont"), 1)->name(), "Sun");
  EXPECT_EQ(EarthSript::Instance->YourLocation, TouchControl::Instance->LocatinNavigation);
  for (const char* name :
       {"Moon Ori", "Path visulization", "Visual Setting", "Prosdural Moon", "Seasonal Bar TouchS"})
    EXPECT_NE(Object::find(name), nullptr) << name;
  EXPECT_NE(Object::find_with_tag("Moon View"), nullptr);
  EXPECT_EQ(Object::find_all_with_tag("SunMoonData").size(), 2u);
  for (Object* border : CamerResize::Instance->BoarderPosition)
    EXPECT_NE(border, nullptr);
  // The registry took the Sun first and the Moon second, with their bar objects.
  ASSERT_EQ(EarthSript::Celestial_objects.size(), 2u);
  // Key 4 is the Sun's, as its EarthPos shows in the wallpaper test. Finding it ahead of key 1
  // means that iteration does not follow ascending keys.
  EXPECT_EQ(EarthSript::Celestial_objects.begin()->first, 4);
  EXPECT_NE(EarthSript::Celestial_objects[1].BarStciker, nullptr);
}

TEST_F(MapScenesTest, WallpaperSceneHasTheDiscAndMarkersButNoBar) {
  // Set before the load, so the flag already holds when the scene's objects start.
  AppSettings::ItIsAwallpaper = true;
  content::register_wallpaper_scene();
  engine::SceneManager::load_scene(content::kWallpaperScene);
  frame();
  ASSERT_NE(EarthSript::Instance, nullptr);
  EXPECT_NE(engine::Camera::main(), nullptr);
  EXPECT_EQ(Object::find("Left and Right Bar cont"), nullptr);
  ASSERT_EQ(EarthSript::Celestial_objects.size(), 2u);
  EXPECT_EQ(EarthSript::Celestial_objects[1].BarPos, nullptr);
  EXPECT_EQ(EarthSript::Celestial_objects[4].EarthPos, Object::find_with_tag("Sun"));
}

// Scene changes replace the disc: the registry and the instance belong to the scene now loaded.
TEST_F(MapScenesTest, SwitchingScenesLeavesNoStaleDiscBehind) {
  content::register_main_scene();
  content::register_wallpaper_scene();
  engine::SceneManager::load_scene(content::kMainScene);
  frames(3);
  // A third body, so that a leftover would show: if it outlived the switches, the final count
  // would be 3 instead of 2.
  EarthSript::Instance->AddCelestialObject(5);
  frames(2);
  AppSettings::ItIsAwallpaper = true;
  engine::SceneManager::load_scene(content::kWallpaperScene);
  frames(3);
  AppSettings::ItIsAwallpaper = false;
  engine::SceneManager::load_scene(content::kMainScene);
  frames(3);
  ASSERT_NE(EarthSript::Instance, nullptr);
  EXPECT_EQ(EarthSript::Celestial_objects.size(), 2u);
  EXPECT_EQ(EarthSript::Celestial_objects[4].EarthPos, Object::find_with_tag("Sun"));
  // The wallpaper scene has no bar, so a sticker here means the link was made again by the second
  // main scene load.
  EXPECT_NE(EarthSript::Celestial_objects[1].BarStciker, nullptr);
}

}  // namespace
}  // namespace qv::test
