// The status bars' icons along their scales, and the sky dome: its orientation input, its place on
// the pin after the pin moves, and the map mode reset when it is shown and hidden.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "map/dir_bar.h"
#include "map/disc_fixture.h"
#include "map/map_view_controls.h"
#include "map/sky_positions.h"
#include "map/status_bar.h"
#include "map/touch_control.h"
#include "shell/app_events.h"

namespace qv::test {
namespace {

using engine::Object;
using engine::Vec2;
using engine::Vec3;

constexpr float kPi = std::numbers::pi_v<float>;

class StatusBarTest : public DiscTest {
 protected:
  StatusBar* scale(ChooseModifier mode, float h) {
    Object* root = Object::create("Scale");
    Object* start = Object::create("Start", root);
    start->transform().set_local_position({2, 1, 0});
    Object* end = Object::create("End", root);
    end->transform().set_local_position({-2.2f, 1, 0});
    auto* bar = root->add_component<StatusBar>();
    bar->chooseModifier = mode;
    bar->StartPos = start;
    bar->EndPos = end;
    bar->LerpIconHight = h;
    bar->LerpIcon = Object::create("Icon", root);
    return bar;
  }
};

// The drag's strength −3…+3 runs the icon from the end (+0.2) to the start; at rest it is midway.
TEST_F(StatusBarTest, TheSeasonDragMarkStandsMidwayAtRest) {
  StatusBar* bar = scale(ChooseModifier::SeasonalTouch, 0.1f);
  const struct { float f, x; } cases[] = {{0, 0}, {3, 2}, {-3, -2}, {1.5f, 1}, {9, 2}};
  for (const auto& c : cases) {
    TouchControl::f_value = c.f;
    frame();
    const Vec3 p = bar->LerpIcon->transform().local_position();
    EXPECT_NEAR(p.x, c.x, 1e-5) << c.f;
    EXPECT_NEAR(p.y, 1.1f, 1e-5) << c.f;
    EXPECT_NEAR(p.z, 0.7f, 1e-5) << c.f;
  }
}

// On the season scale each body's place follows its declination fraction, the bodies' heights
// staggered from the Moon's (h) to Saturn's (0.45).
TEST_F(StatusBarTest, TheSeasonScalePlacesEachBodyAtItsDeclinationAndItsOwnHeight) {
  make_scene();
  frame();
  Object* root = Object::find("Left and Right Bar cont");
  Object* start = Object::create("Start", root);
  start->transform().set_local_position({2, 0, 0});
  Object* end = Object::create("End", root);
  end->transform().set_local_position({-2.2f, 0, 0});
  auto* bar = root->add_component<StatusBar>();
  bar->chooseModifier = ChooseModifier::CbodiesDecl;
  bar->StartPos = start;
  bar->EndPos = end;
  bar->LerpIconHight = 0.15f;
  earth->AddCelestialObject(7);
  frame();
  CelestialBodies::cbody_smooth_values[1].v = 0.25f;
  CelestialBodies::cbody_smooth_values[4].v = 1;
  CelestialBodies::cbody_smooth_values[7].v = 0;
  // The markers recompute v in their own pass; the scale reads what stands there when it runs.
  bodies->set_enabled(false);
  frame();
  const struct {
    int key;
    float x, y;
  } cases[] = {{1, -1, 0.15f}, {4, 2, 0.15f + 0.3f * 0.5f}, {7, -2, 0.45f}};
  for (const auto& c : cases) {
    const Vec3 p = EarthSript::Celestial_objects[c.key].BarPos->transform().local_position();
    EXPECT_NEAR(p.x, c.x, 1e-5) << c.key;
    EXPECT_NEAR(p.y, c.y, 1e-5) << c.key;
  }
}

// Records the map mode resets the dome asks for.
struct ModeResets : MapViewControls {
  int calls = 0, last = -1;
  void ResetEarthView(int factor) override {
    ++calls;
    last = factor;
  }
};

class SkyDomeTest : public DiscTest {
 protected:
  void SetUp() override {
    MapViewControls::install(&resets);
    pin = Object::create("Pin");
    pin->set_tag("ObserverPos");
    pin->transform().set_position({1, 1, 0});
    pole = Object::create("Pole");
    root = Object::create("Sky Dome");
    dome = Object::create("Celestial Compass", root);
    dome->transform().set_position({0, 0, 1.9f});
    material = std::make_shared<engine::Material>(
        engine::Shader::from_source("test/dome", "#ifdef VERTEX\nvoid main(){}\n#endif\n"));
    dome->add_component<engine::MeshRenderer>()->set_shared_material(material);
    sky = root->add_component<SkyPositions>();
    sky->CelestialCpmpass = dome;
    sky->Dome_Mat = material;
    sky->MagnaticN = pole;
  }

  ModeResets resets;
  Object *pin = nullptr, *pole = nullptr, *root = nullptr, *dome = nullptr;
  std::shared_ptr<engine::Material> material;
  SkyPositions* sky = nullptr;
};

TEST_F(SkyDomeTest, ItsNorthIsTheDirectionToThePoleLessTheHeading) {
  frames(3);
  const struct {
    Vec2 pole;
    float heading, north_deg, turn;
  } cases[] = {
      {{-5, 1}, 0.25f, 90, 0},          // pole to the left, facing east
      {{1, 6}, 0, 0, 0},                // pole straight up
      {{1, 6}, 0.25f, 0, 1.5f * kPi},   // facing east with north up
      {{6, 1}, 0.5f, 270, 0.5f * kPi},  // pole to the right, facing south
  };
  for (const auto& c : cases) {
    pole->transform().set_position({c.pole.x, c.pole.y, 0});
    DirBar::compass_azm = c.heading;
    sky->update_gpu_spos_data();
    frame();
    frame();  // placed last frame, read this one
    const engine::Vec4 v = engine::Shader::get_global_vector("_CompassData");
    // Straight up may read 0 or a whole turn.
    EXPECT_NEAR(std::remainder(v.y - c.north_deg, 360.0f), 0, 1e-3) << v.y;
    EXPECT_NEAR(v.x, c.turn, 1e-4);
  }
}

// A moved pin takes the dome along once the move is announced; showing and hiding the dome puts
// the map mode back to its first state each time and fades it in.
TEST_F(SkyDomeTest, TheDomeFollowsThePinAndResetsTheMapModeWhenShownOrHidden) {
  EXPECT_EQ(resets.calls, 1);
  frames(10);
  EXPECT_NEAR(dome->transform().position().x, 1, 1e-6);
  pin->transform().set_position({-2, 0.5f, 0});
  frames(3);
  EXPECT_NEAR(dome->transform().position().x, 1, 1e-6);  // no event, no move
  AppEvents::OnPinPointLocation_Changed();
  frame();
  const Vec3 p = dome->transform().position();
  EXPECT_NEAR(p.x, -2, 1e-6);
  EXPECT_NEAR(p.y, 0.5f, 1e-6);
  EXPECT_NEAR(p.z, 1.9f, 1e-6);

  frames(30);
  EXPECT_FLOAT_EQ(material->get_color("_Color2").a, 1);
  sky->set_enabled(false);
  EXPECT_FALSE(dome->active_self());
  EXPECT_EQ(resets.calls, 2);
  sky->set_enabled(true);
  EXPECT_TRUE(dome->active_self());
  EXPECT_EQ(resets.calls, 3);
  EXPECT_EQ(resets.last, 0);
  frame();
  EXPECT_LT(material->get_color("_Color2").a, 0.2f);  // fading in again
}

}  // namespace
}  // namespace qv::test
