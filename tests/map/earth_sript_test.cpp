/*
 * Runs the disc component in the small scene and checks its day count, the map picture and turn it
 * starts with, its registry of bodies and the smoothed hour it hands to the material. The fixture
 * only builds the scene; the component starts in the first frame(), so a test can still change the
 * settings before that. Adding or removing a body changes the registry and the mask at once, while
 * listeners are told in the next frame.
 */
#include "map/earth_sript.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "disc_fixture.h"
#include "engine/core/date_time.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "map/celestial_visualizer.h"
#include "shell/app_data.h"
#include "shell/app_event_listener.h"
#include "shell/app_settings.h"

namespace qv::test {
namespace {

using engine::DateTime;
using engine::DateTimeKind;

// The listener is a plain function, so its count lives outside the fixture and SetUp has to zero
// it.
int updates = 0;
void count_update() {
  ++updates;
}

class EarthSriptTest : public DiscTest {
 protected:
  void SetUp() override {
    AppData::Map = 0;
    AppData::viewAngDelta = 0;
    updates = 0;
    // Registered before any frame runs, so the first update is counted too.
    AppEvents::register_OnCbodies_Updated += AppEventListener(&count_update);
    make_scene();
    material = std::make_shared<engine::Material>();
    earth->object().add_component<engine::MeshRenderer>()->set_shared_material(material);
    for (int i = 0; i < 3; ++i)
      earth->Textures.push_back(std::make_shared<engine::Texture2D>(1, 1));
  }
  void TearDown() override {
    AppData::Map = 0;
    AppData::viewAngDelta = 0;
    DiscTest::TearDown();
  }
  // Gives the keys in the registry's own iteration order, which is not the order of adding: 5 and
  // then 2 gives 4, 1, 2, 5.
  std::vector<int> registry_order() const {
    std::vector<int> keys;
    for (auto& [k, v] : EarthSript::Celestial_objects)
      keys.push_back(k);
    return keys;
  }
  std::shared_ptr<engine::Material> material;
};

TEST_F(EarthSriptTest, DayNumberCountsFromTheLastDayOf1999) {
  // Day 0 is the midnight that begins 31 December 1999, so noon that day is 0.5.
  EXPECT_DOUBLE_EQ(EarthSript::DayNumber(DateTime(2000, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc)), 1);
  EXPECT_DOUBLE_EQ(EarthSript::DayNumber(DateTime(1999, 12, 31, 12, 0, 0, 0, DateTimeKind::Utc)),
                   0.5);
  // The mean longitude stays in one turn, here some 27 years after the epoch.
  float L = EarthSript::SunMeanLongitude(
      EarthSript::DayNumber(DateTime(2026, 6, 21, 12, 0, 0, 0, DateTimeKind::Utc)));
  EXPECT_GE(L, 0);
  EXPECT_LE(L, 360);
}

TEST_F(EarthSriptTest, StartsWithTheSunThenTheMoonAndPicksTheMapByTheSettings) {
  AppData::Map = 1;
  AppData::viewAngDelta = 30;
  frame();
  EXPECT_EQ(registry_order(), (std::vector<int>{4, 1}));
  EXPECT_EQ(EarthSript::Celestial_objects[4].EarthPos, engine::Object::find_with_tag("Sun"));
  EXPECT_EQ(EarthSript::Celestial_objects[1].EarthPos, engine::Object::find_with_tag("Moon"));
  EXPECT_EQ(EarthSript::Celestial_objects[1].BarStciker->name(), "Moon");
  EXPECT_EQ(material->get_texture("_MainTex"), earth->Textures[2]);
  EXPECT_EQ(material->get_texture("_SecondText"), earth->Textures[1]);
  // The angle reads back within 0 to 360, so −88.9° appears as 271.1.
  EXPECT_NEAR(earth->transform().local_euler_angles().z, 360 - 88.9f, 1e-3);
  EXPECT_EQ(updates, 1);  // the first frame always tells
  // The wallpaper's disc always starts with the default picture.
  AppSettings::ItIsAwallpaper = true;
  // Map is still 1 here, so only InWallpaper() can bring the argument down to 0.
  earth->LoadMapSetting(AppData::Map == 1 && !EarthSript::InWallpaper() ? 1 : 0);
  EXPECT_EQ(material->get_texture("_MainTex"), earth->Textures[0]);
}

TEST_F(EarthSriptTest, AddingAndRemovingVenusRestoresTheMaskAndTellsOnceEachTime) {
  frame();
  ASSERT_EQ(updates, 1);
  // Both additions fall between two frames and cause one update, not two.
  earth->AddCelestialObject(5);
  earth->AddCelestialObject(2);
  EXPECT_EQ(registry_order(), (std::vector<int>{4, 1, 2, 5}));
  // Key k owns bit k − 1: 9 is the Moon (1) plus the Sun (8), 2 is key 2 and 16 is key 5.
  EXPECT_EQ(CelestialBodies::cbodies_flag, 9 | 2 | 16);
  const CbodyObjectsVault& venus = EarthSript::Celestial_objects[2];
  EXPECT_EQ(venus.EarthPos->name(), "Venus");
  EXPECT_EQ(venus.EarthPos->parent(), engine::Object::find_with_tag("posContainer"));
  EXPECT_EQ(venus.BarStciker->get_component<MatchTranform>()->Targets, venus.BarPos);
  EXPECT_TRUE(CelestialBodies::cbody_smooth_values.count(2));
  frame();
  EXPECT_EQ(updates, 2);
  frame();
  EXPECT_EQ(updates, 2);

  CelestialVisualizer::CurrentPhysicalObject = 2;
  // The pointer is copied first, because venus refers to the registry entry that the removal takes
  // away.
  engine::Object* gone = venus.EarthSticker;
  earth->RemoveCelestialObject(2);
  EXPECT_EQ(CelestialBodies::cbodies_flag, 9 | 16);
  EXPECT_EQ(CelestialVisualizer::CurrentPhysicalObject, 1);  // the focus went back to the Moon
  EXPECT_TRUE(gone->destroy_pending());
  frame();
  EXPECT_EQ(updates, 3);
  // The Moon and the Sun stay: the Moon's objects are the template of every planet.
  earth->RemoveCelestialObject(1);
  earth->RemoveCelestialObject(4);
  EXPECT_EQ(registry_order(), (std::vector<int>{4, 1, 5}));
}

// The hour is smoothed as an angle and never folded, so crossing midnight moves it by the two
// seconds that passed, not by a day back (its turn count depends on where the smoothing began).
TEST_F(EarthSriptTest, HourOfDayRunsOnPastMidnightInsteadOfFallingBack) {
  clock.set_utc_ticks(DateTime(2024, 3, 1, 23, 59, 59, 0, DateTimeKind::Utc).ticks());
  frames(30);
  float before = material->get_float("_CurHour");
  // remainder folds the hour into ±12, so 23.9997 and −0.0003 both read as one second before
  // midnight.
  EXPECT_NEAR(std::remainder(before, 24.0f), -1 / 3600.0, 2e-3);
  clock.set_utc_ticks(DateTime(2024, 3, 2, 0, 0, 1, 0, DateTimeKind::Utc).ticks());
  float lowest = before;
  for (int i = 0; i < 30; ++i) {
    frame();
    // Tracking the minimum catches a dip during the smoothing that the final value would hide.
    lowest = std::min(lowest, material->get_float("_CurHour"));
  }
  float after = material->get_float("_CurHour");
  EXPECT_NEAR(after - before, 2 / 3600.0, 2e-4);
  EXPECT_GE(lowest, before - 1e-4);
  EXPECT_GT(material->get_float("_SML"), 0);
}

}  // namespace
}  // namespace qv::test
