// The direction bar: which body the caption names and where its arrow points, the altitude labels
// with their "NotSeen" marks and the −8° limit, the heading kept within a turn, and the buttons'
// colours as bodies leave and come back to the map.
#include "map/dir_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "map/disc_fixture.h"
#include "platform/compass/heading_source.h"
#include "platform/compass/simulated_heading.h"
#include "shell/app_settings.h"
#include "ui/text/static_text_builder.h"

namespace qv::test {
namespace {

using engine::Object;

Observer seen(float azimuth, float altitude) {
  Observer o;
  o.Azimuth = azimuth;
  o.Altitude = altitude;
  return o;
}

class DirBarTest : public DiscTest {
 protected:
  void SetUp() override {
    make_scene();
    Object* strip = Object::create("Compass Strip");
    bar = strip->add_component<DirBar>();
    Object* caption = Object::create("Body Name");
    bar->BodyName = caption->add_component<engine::TextMesh>();
    Object::create("Arrow Right", caption);
    Object::create("Arrow Left", caption);
    for (int i = 0; i < 7; ++i) {
      Object* b = Object::create("Bar Button " + std::to_string(i + 1));
      b->add_component<engine::SpriteRenderer>();
      Object* marks = Object::create("Marks", Object::create("Label Holder", b));
      Object::create("Ring", marks);
      Object::create("Mark", marks);
      bar->cb_buttons[i] = b;
    }
    frame();  // the bar starts, the disc registers the Moon and the Sun
  }
  void TearDown() override {
    platform::HeadingSource::install(nullptr);
    DiscTest::TearDown();
  }

  std::vector<std::string> label(int key) const {
    Object* row = bar->cb_buttons[key - 1]->child(0)->child(1);
    return row->get_component<StaticTextBuilder>()->patched_string;
  }
  bool not_seen_shown(int key) const {
    return bar->cb_buttons[key - 1]->child(0)->child(0)->child(1)->child(0)->active_self();
  }
  engine::Color tint(int key) const {
    return bar->cb_buttons[key - 1]->get_component<engine::SpriteRenderer>()->color;
  }
  bool arrow(int side) const { return bar->BodyName->object().child(side)->active_self(); }

  DirBar* bar = nullptr;
};

// The heading cases: the nearest body above −8° by the signed offset from the heading, clockwise
// positive and taken the short way round; the mask holds every body above −8°.
TEST(DirBarNearest, TheVisibleBodyNearestTheHeadingIsNamed) {
  const struct {
    const char* what;
    float heading_deg;
    std::vector<DirBar::Sight> bodies;
    int key;
    float r_deg;
    int mask;
  } cases[] = {
      {"facing 350°, bodies at 10° and 300°",
       350,
       {{1, seen(10, 20)}, {2, seen(300, 20)}},
       1,
       20,
       3},
      {"the same, listed the other way", 350, {{2, seen(300, 20)}, {1, seen(10, 20)}}, 1, 20, 3},
      {"a body behind the left shoulder", 10, {{4, seen(350, 5)}}, 4, -20, 8},
      {"straight behind counts as right", 0, {{5, seen(180, 5)}}, 5, 180, 16},
      {"exactly at −8° is out, −7.9° in", 0, {{1, seen(1, -8)}, {2, seen(90, -7.9f)}}, 2, 90, 2},
      {"a tie goes to the first", 0, {{6, seen(20, 1)}, {7, seen(340, 1)}}, 6, 20, 96},
      {"all below −8°", 0, {{1, seen(0, -8)}, {4, seen(0, -60)}}, 0, 0, 0},
  };
  for (const auto& c : cases) {
    DirBar::Nearest n = DirBar::FindNearest(c.bodies, c.heading_deg / 360);
    EXPECT_EQ(n.key, c.key) << c.what;
    EXPECT_NEAR(n.r, c.r_deg / 360, 1e-5) << c.what;
    EXPECT_EQ(n.mask, c.mask) << c.what;
  }
}

TEST(DirBarNearest, HeadingsAreReducedIntoATurn) {
  const struct {
    float in, out;
  } cases[] = {{-10, 350}, {370, 10}, {720, 0}, {-720, 0}, {-360.5f, 359.5f}, {359.75f, 359.75f}};
  for (const auto& c : cases) {
    const float r = DirBar::ReduceDegrees(c.in);
    EXPECT_NEAR(r, c.out, 1e-3) << c.in;
    EXPECT_GE(r, 0) << c.in;
    EXPECT_LT(r, 360) << c.in;
  }
}

TEST_F(DirBarTest, LabelsShowTheAltitudeToATenthAndBelowTheHorizonTheMark) {
  const struct {
    float altitude;
    std::vector<std::string> texts;
    bool mark;
  } cases[] = {
      {23.45f, {"23", ".", "4", "°"}, false}, {5.0f, {"05", ".", "0", "°"}, false},
      {89.99f, {"89", ".", "9", "°"}, false}, {0.0f, {"", ".", "", ""}, true},
      {-7.9f, {"", ".", "", ""}, true},
  };
  for (const auto& c : cases) {
    bar->UpdateCbodyAltBar(1, seen(100, c.altitude));
    EXPECT_EQ(label(1), c.texts) << c.altitude;
    EXPECT_EQ(not_seen_shown(1), c.mark) << c.altitude;
  }
}

TEST_F(DirBarTest, TheCaptionFollowsTheNearestBodyAndKeepsItsTextWhenNoneIsUp) {
  DirBar::compass_azm = 350.0f / 360;
  const std::vector<DirBar::Sight> sky = {{1, seen(300, 20)}, {4, seen(10, 3)}};
  bar->ShowSky(sky);
  EXPECT_EQ(bar->BodyName->text, "Sun");
  EXPECT_EQ(bar->BodyName->color, DirBar::kSunCaption);
  EXPECT_TRUE(arrow(0));
  EXPECT_FALSE(arrow(1));
  EXPECT_EQ(engine::Shader::get_global_int("cbodies_flag"), 9);
  EXPECT_FLOAT_EQ(engine::Shader::get_global_float_array("azm_container")[0], 300);
  EXPECT_FLOAT_EQ(engine::Shader::get_global_float_array("alt_container")[3], 3);
  // The Moon alone, on the left: white and the left arrow.
  bar->ShowSky(std::vector<DirBar::Sight>{{1, seen(300, 20)}});
  EXPECT_EQ(bar->BodyName->text, "Moon");
  EXPECT_EQ(bar->BodyName->color, engine::Color::white());
  EXPECT_FALSE(arrow(0));
  EXPECT_TRUE(arrow(1));
  // Nothing above −8°: no arrow, the last name stays.
  bar->ShowSky(std::vector<DirBar::Sight>{{1, seen(300, -8)}, {4, seen(10, -30)}});
  EXPECT_FALSE(arrow(0));
  EXPECT_FALSE(arrow(1));
  EXPECT_EQ(bar->BodyName->text, "Moon");
  EXPECT_EQ(engine::Shader::get_global_int("cbodies_flag"), 0);
  EXPECT_TRUE(not_seen_shown(1));
  // A mirrored sphere mapping mirrors the azimuths the shaders get, not the caption's choice.
  AppSettings::SPHERE_MAPPING_SHOULD_FLIP = true;
  bar->ShowSky(std::vector<DirBar::Sight>{{1, seen(300, 20)}, {4, seen(10, 3)}});
  EXPECT_FLOAT_EQ(DirBar::azm_container[0], 60);
  EXPECT_EQ(bar->BodyName->text, "Sun");
}

// A heading source and the clock's test heading that add up below zero still give a heading
// within the turn.
TEST_F(DirBarTest, TheSmoothedHeadingIsAFractionOfATurnEvenWhenTheSumIsNegative) {
  platform::SimulatedHeading compass(10);
  platform::HeadingSource::install(&compass);
  TimeDate::Instance->test_compass_heading = -50;
  frames(180);
  EXPECT_NEAR(DirBar::compass_azm, 320.0f / 360, 1e-3);
  EXPECT_GE(DirBar::compass_azm, 0);
  EXPECT_LT(DirBar::compass_azm, 1);
}

// Every planet taken off the map is greyed and comes back white when it returns (not only Venus).
TEST_F(DirBarTest, ABodyBackOnTheMapHasItsButtonWhiteAgain) {
  EXPECT_EQ(tint(1), engine::Color::white());
  EXPECT_EQ(tint(4), engine::Color::white());
  for (int planet : {2, 3, 5, 6, 7}) {
    EXPECT_EQ(tint(planet), DirBar::kOffMap) << planet;
    earth->AddCelestialObject(planet);
    frame();
    EXPECT_EQ(tint(planet), engine::Color::white()) << planet;
    earth->RemoveCelestialObject(planet);
    frame();
    EXPECT_EQ(tint(planet), DirBar::kOffMap) << planet;
    earth->AddCelestialObject(planet);
    frame();
    EXPECT_EQ(tint(planet), engine::Color::white()) << planet;
  }
}

}  // namespace
}  // namespace qv::test
