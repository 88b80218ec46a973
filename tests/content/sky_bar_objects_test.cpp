// The direction bar, the scales and the dome in the main scene: they keep off the disc's ring and
// the buttons on a phone and beside a wide disc, the season scale's corner takes no press meant
// for the disc, each planet's bar sticker carries its hidden texts, and compass mode shows the
// dome that the map mode button switches.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "content/scenes/main_scene.h"
#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "map/camer_resize.h"
#include "map/earth_sript.h"
#include "map/map_state.h"
#include "platform/arabic_shaper/arabic_shaper.h"
#include "shell/app_data.h"
#include "shell/app_settings.h"
#include "shell/button_switches.h"
#include "shell/commons.h"
#include "support/scene_test.h"
#include "ui/allbutton_cont.h"
#include "ui/button_s.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;
using engine::Object;
using engine::Vec2;

// The ring that turns the map reaches this far from the disc's centre (world units).
constexpr float kRingOuter = 3.72f;

class SkyBarSceneTest : public SceneTest {
 protected:
  void start(int width, int height) {
    MapState::Reset();
    folder_ = fs::temp_directory_path() / ("qv_sky_bar_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    engine::Application::set_persistent_data_path(folder_.string());
    AppData::Restart();
    AppSettings::LocationGranted = true;
    engine::Application::set_screen(width, height);
    engine::Input::reset();
    content::register_main_scene();
    engine::SceneManager::load_scene(content::kMainScene);
    frames(90);  // the camera and the layout settle
  }
  void TearDown() override {
    SceneTest::TearDown();
    MapState::Reset();
    engine::Input::reset();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  static Vec2 screen(const Object* o) { return screen_point(o->transform().position()); }
  static Vec2 screen_point(engine::Vec3 p) {
    engine::Vec3 s = engine::Camera::main()->world_to_screen_point(p);
    return {s.x, s.y};
  }
  // The ring's centre and radius on the screen, pixels.
  static std::pair<Vec2, float> ring() {
    const Object* earth = &EarthSript::Instance->object();
    const Vec2 c = screen(earth);
    engine::Vec3 p = earth->transform().position();
    p.x += kRingOuter;
    const float r = engine::Camera::main()->world_to_screen_point(p).x - c.x;
    return {c, r};
  }
  void press(const char* button) {
    tap(screen(Object::find(button)));
    frames(3);
  }

  fs::path folder_;
};

struct Screen {
  int w, h;
};

class SkyBarLayoutTest : public SkyBarSceneTest, public ::testing::WithParamInterface<Screen> {};

// Every part of the bar stands off the ring and clear of every control button, on the screen; and
// presses above and right of the season scale's corner, which take the scale, miss the disc.
TEST_P(SkyBarLayoutTest, TheBarsKeepOffTheRingAndTheButtonsAndTheCornerOffTheDisc) {
  const Screen s = GetParam();
  start(s.w, s.h);
  const auto [centre, radius] = ring();
  std::vector<const Object*> controls;
  for (const auto& o : world->objects())
    if (o->get_component<ButtonS>() && o->active_in_hierarchy()) controls.push_back(o.get());
  ASSERT_GT(controls.size(), 20u);
  const float button_px = radius / kRingOuter * 0.36f * CamerResize::sync_size();
  for (const char* name :
       {"Moon Bar", "Venus Bar", "Mercury Bar", "Sun Bar", "Mars Bar", "Jupiter Bar", "Saturn Bar",
        "Left End", "Right End", "Body Name", "Scale Start", "Scale End"}) {
    const Object* o = Object::find(name);
    ASSERT_NE(o, nullptr) << name;
    const Vec2 p = screen(o);
    EXPECT_GT(engine::length(p - centre), radius) << name << " on the ring";
    EXPECT_GE(p.x, 0) << name;
    EXPECT_LE(p.x, static_cast<float>(s.w)) << name;
    EXPECT_LE(p.y, static_cast<float>(s.h)) << name;
    for (const Object* c : controls)
      EXPECT_GT(engine::length(screen(c) - p), 1.5f * button_px) << name << " under " << c->name();
  }
  const Vec2 corner = screen(Object::find("Moon Ori"));
  EXPECT_TRUE(corner.x > centre.x + radius || corner.y > centre.y + radius)
      << "the season scale would take presses on the disc";
}

// The scales' end labels ("near", "far", "-30°", "+30°") lie whole inside the window and off
// the ring; beside a wide disc, where the view unit is small against the window, they are drawn
// large enough to read (at 1280x720 once only five pixels high).
TEST_P(SkyBarLayoutTest, TheScalesEndLabelsAreInsideTheWindowAndReadableBesideAWideDisc) {
  const Screen s = GetParam();
  start(s.w, s.h);
  const auto [centre, radius] = ring();
  const bool wide = s.w > s.h;
  std::vector<std::string> seen;
  for (const auto& o : world->objects()) {
    auto* t = o->get_component<engine::TextMesh>();
    if (o->name() != "Label" || !t || !o->active_in_hierarchy()) continue;
    const engine::Transform* up = o->transform().parent();
    const std::string owner = up ? up->object().name() : "";
    if (owner != "Scale Start" && owner != "Scale End" && owner != "Seasonal Bar TouchS") continue;
    seen.push_back(t->text);
    const engine::Bounds b = t->bounds();
    const Vec2 lo = screen_point(b.min()), hi = screen_point(b.max());
    EXPECT_GE(std::min(lo.x, hi.x), 0) << t->text;
    EXPECT_LE(std::max(lo.x, hi.x), static_cast<float>(s.w)) << t->text;
    EXPECT_GE(std::min(lo.y, hi.y), 0) << t->text;
    EXPECT_LE(std::max(lo.y, hi.y), static_cast<float>(s.h)) << t->text;
    EXPECT_GT(engine::length(screen_point(b.center) - centre), radius) << t->text << " on the ring";
    const float height = std::fabs(hi.y - lo.y);
    if (wide) {
      EXPECT_GE(height, 0.009f * static_cast<float>(s.h)) << t->text;
    }
  }
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{"+30°", "-30°", "far", "near"}));
}

INSTANTIATE_TEST_SUITE_P(Screens, SkyBarLayoutTest,
                         ::testing::Values(Screen{1080, 2160}, Screen{540, 1080}, Screen{1280, 720},
                                           Screen{1920, 1080}),
                         [](const auto& screen_size) {
                           return std::to_string(screen_size.param.w) + "x" +
                                  std::to_string(screen_size.param.h);
                         });

// The Moon-size scale's words follow the interface language, both ways.
TEST_F(SkyBarSceneTest, TheMoonSizeScalesWordsFollowTheLanguage) {
  start(540, 1080);
  auto words = [] {
    std::vector<std::string> out;
    for (const char* end : {"Scale End", "Scale Start"}) {
      const Object* scale = Object::find("Moon Size Scale");
      const Object* e = scale ? Commons::FindInChildren(scale, end) : nullptr;
      const Object* label = e ? Commons::FindInChildren(e, "Label") : nullptr;
      out.push_back(label ? label->get_component<engine::TextMesh>()->text : "(none)");
    }
    return out;
  };
  EXPECT_EQ(words(), (std::vector<std::string>{"near", "far"}));
  Commons::main_language = AppLanguage::Arb;
  frame();
  const auto& shaper = platform::ArabicShaper::current();
  EXPECT_EQ(words(), (std::vector<std::string>{shaper.shape("قريب", false, true),
                                               shaper.shape("بعيد", false, true)}));
  Commons::main_language = AppLanguage::Eng;
  frame();
  EXPECT_EQ(words(), (std::vector<std::string>{"near", "far"}));
}

TEST_F(SkyBarSceneTest, EachPlanetsBarStickerCarriesItsHiddenTexts) {
  start(1080, 2160);
  EarthSript::Instance->AddCelestialObject(5);
  frame();
  for (int key : {1, 4, 5}) {
    Object* sticker = EarthSript::Celestial_objects[key].BarStciker;
    ASSERT_NE(sticker, nullptr) << key;
    for (int i = 0; i < 2; ++i) {
      Object* text = sticker->child(i);
      EXPECT_NE(text->get_component<engine::TextMesh>(), nullptr) << key << " " << i;
      EXPECT_FALSE(text->active_self()) << key << " " << i;
    }
  }
  EXPECT_EQ(EarthSript::Celestial_objects[5].BarStciker->name(), "Mars");
}

TEST_F(SkyBarSceneTest, CompassModeShowsTheDomeWhichTheMapModeButtonSwitches) {
  start(1080, 2160);
  Object* dome = Object::find("Celestial Compass");
  ASSERT_NE(dome, nullptr);
  engine::Material* m = dome->get_component<engine::Renderer>()->shared_material().get();
  press("Compass Button");
  ASSERT_EQ(ButtonSwitches::CompassFactor, 0);
  EXPECT_TRUE(dome->active_in_hierarchy());
  EXPECT_FALSE(m->is_keyword_enabled("_WithDome"));
  press("Earth Mode Button");  // off (it is off already)
  press("Earth Mode Button");  // on
  EXPECT_TRUE(m->is_keyword_enabled("_WithDome"));
  press("Compass Button");
  EXPECT_FALSE(dome->active_in_hierarchy());
}

}  // namespace
}  // namespace qv::test
