// The declination paths on the small disc scene: the circles' points, the labels on the bar
// stickers in both forms, the tropic lines, and the lines following the bodies as they come and go.
#include "map/latitude_path_line_render.h"

#include <cmath>
#include <string>
#include <vector>

#include "disc_fixture.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/text_mesh.h"
#include "map/coordinate_conversion.h"
#include "shell/commons.h"
#include "ui/text/arabic_text.h"

namespace qv::test {
namespace {

using engine::LineRenderer;
using engine::Object;
using engine::TextMesh;

class DeclinationPathsTest : public DiscTest {
 protected:
  void SetUp() override {
    make_scene();
    lines = Object::create("Path visulization");
    paths = Object::create("Visual Setting")->add_component<LatitudePathLineRender>();
    paths->decl_path = lines;
    paths->PathResolution = 5;
    paths->set_enabled(false);
    frame();  // the disc starts: the registry holds the Sun and the Moon
    EarthSript::mat = std::make_shared<engine::Material>();
    if (with_text_meshes)
      for (auto& [body, vault] : EarthSript::Celestial_objects)
        give_labels(vault.BarStciker);
  }
  void TearDown() override {
    Commons::main_language = AppLanguage::Eng;
    DiscTest::TearDown();
  }
  // The direction bar's text meshes on a sticker's two label children.
  static void give_labels(Object* sticker) {
    for (int k = 0; k < 2; ++k)
      if (!sticker->child(k)->get_component<TextMesh>())
        sticker->child(k)->add_component<TextMesh>();
  }
  static std::string label(int body, int k) {
    Object* sticker = EarthSript::Celestial_objects.at(body).BarStciker;
    return sticker->child(k)->get_component<TextMesh>()->text;
  }
  static bool labels_shown(int body) {
    Object* sticker = EarthSript::Celestial_objects.at(body).BarStciker;
    return sticker->child(0)->active_self() && sticker->child(1)->active_self();
  }
  std::vector<LineRenderer*> live_lines() const {
    std::vector<LineRenderer*> out;
    for (int i = 0; i < lines->child_count(); ++i)
      if (!lines->child(i)->destroy_pending())
        out.push_back(lines->child(i)->get_component<LineRenderer>());
    return out;
  }
  // The i-th line lies on the latitude of the i-th body of the registry.
  void expect_lines_on_the_bodies() {
    std::vector<LineRenderer*> l = live_lines();
    ASSERT_EQ(l.size(), EarthSript::Celestial_objects.size());
    size_t i = 0;
    for (auto& [body, vault] : EarthSript::Celestial_objects) {
      const float decl = CelestialBodies::get_cbody(body).GeocentricEquatorial.y;
      for (int k = 0; k < l[i]->position_count(); ++k) {
        engine::Vec3 p = l[i]->get_position(k);
        EXPECT_NEAR(CoordinateConversion::World2DToGeographic(p.xy()).y, decl, 1e-3)
            << "body " << body << " point " << k;
      }
      ++i;
    }
  }

  bool with_text_meshes = true;
  Object* lines = nullptr;
  LatitudePathLineRender* paths = nullptr;
};

// The stickers as they are before the direction bar gives their labels text meshes.
class BareStickersTest : public DeclinationPathsTest {
 protected:
  BareStickersTest() { with_text_meshes = false; }
};

TEST(DeclinationLabelTest, DegreesMinutesSecondsAndDecimalsKeepTheSign) {
  struct Case {
    float decl;
    int kind;
    const char* text;
  };
  const Case cases[] = {
      {23.44f, 1, "23°26'24\""}, {23.44f, 2, "23.44"},  {-23.44f, 1, "-23°26'24\""},
      {-0.5f, 1, "-0°30'0\""},   {-0.5f, 2, "-0.50"},   {0.5f, 1, "0°30'0\""},
      {0.0f, 1, "0°0'0\""},      {-0.004f, 2, "-0.00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LatitudePathLineRender::DeclinationLabel(c.decl, c.kind, false), c.text)
        << c.decl << " kind " << c.kind;
  // The Arabic forms: the minus of a value just south of the equator, the plus of one north.
  EXPECT_EQ(LatitudePathLineRender::DeclinationLabel(-0.5f, 1, true),
            ArabicText::ArabicDMS(-0.0, 30, 0));
  EXPECT_EQ(LatitudePathLineRender::DeclinationLabel(-0.5f, 1, true).find('+'), std::string::npos);
  EXPECT_NE(LatitudePathLineRender::DeclinationLabel(-0.5f, 1, true).find('-'), std::string::npos);
  EXPECT_EQ(LatitudePathLineRender::DeclinationLabel(0.0f, 1, true).find('-'), std::string::npos);
  EXPECT_NE(LatitudePathLineRender::DeclinationLabel(0.5f, 1, true).find('+'), std::string::npos);
  EXPECT_EQ(LatitudePathLineRender::DeclinationLabel(23.44f, 2, true),
            ArabicText::ArabicDegree(23.44f));
}

TEST_F(DeclinationPathsTest, FivePointsCloseASquareOnTheBodysLatitude) {
  paths->set_enabled(true);
  std::vector<LineRenderer*> l = live_lines();
  ASSERT_EQ(l.size(), 2u);
  const float decl = CelestialBodies::get_cbody(4).GeocentricEquatorial.y;  // the Sun: first
  const float longitudes[] = {0, 90, 180, 270, 0};
  ASSERT_EQ(l[0]->position_count(), 5);
  for (int k = 0; k < 5; ++k) {
    engine::Vec3 p = l[0]->get_position(k);
    engine::Vec2 want = CoordinateConversion::GeographicToWorld2D(longitudes[k], decl);
    EXPECT_FLOAT_EQ(p.x, want.x) << k;
    EXPECT_FLOAT_EQ(p.y, want.y) << k;
    EXPECT_FLOAT_EQ(p.z, EarthSript::Center.z - 0.1f) << k;
  }
  EXPECT_EQ(l[0]->get_position(4), l[0]->get_position(0));
  EXPECT_EQ(l[0]->texture_mode, engine::LineTextureMode::Tile);
  EXPECT_FLOAT_EQ(l[0]->start_width, 0.05f);
  EXPECT_FLOAT_EQ(l[0]->end_width, 0.05f);
  expect_lines_on_the_bodies();
}

TEST_F(DeclinationPathsTest, EnablingShowsTheLabelsAndTropicsAndDisablingHidesThem) {
  LatitudePathLineRender::body_decl_type = 1;
  paths->set_enabled(true);
  for (int body : {4, 1}) {
    EXPECT_TRUE(labels_shown(body));
    const float decl = CelestialBodies::get_cbody(body).GeocentricEquatorial.y;
    EXPECT_EQ(label(body, 0), LatitudePathLineRender::DeclinationLabel(decl, 1, false));
  }
  EXPECT_EQ(label(4, 1), "Sun");
  EXPECT_EQ(label(1, 1), "Moon");
  EXPECT_EQ(EarthSript::mat->get_int("ShowTrpoicLines"), 1);

  // The next kind comes with the time-changed event the season scale raises; in Arabic the
  // decimal form and the name table.
  LatitudePathLineRender::body_decl_type = 2;
  Commons::main_language = AppLanguage::Arb;
  AppEvents::OnTime_Changed();
  const float moon = CelestialBodies::get_cbody(1).GeocentricEquatorial.y;
  EXPECT_EQ(label(1, 0), ArabicText::ArabicDegree(moon));
  EXPECT_EQ(label(1, 1), ArabicText::arabic_symbols("Moon"));

  paths->set_enabled(false);
  EXPECT_FALSE(labels_shown(4));
  EXPECT_FALSE(labels_shown(1));
  EXPECT_EQ(EarthSript::mat->get_int("ShowTrpoicLines"), 0);
  // Disabled, the paths no longer listen.
  LatitudePathLineRender::body_decl_type = 1;
  AppEvents::OnTime_Changed();
  EXPECT_EQ(label(1, 0), ArabicText::ArabicDegree(moon));
}

// A body that joins while the paths are shown gets its circle and its labels in the frame the
// registry's change is announced, from its record of that frame; one that leaves takes its line.
TEST_F(DeclinationPathsTest, APlanetAddedOrRemovedWhileShownChangesOneLineAtOnce) {
  LatitudePathLineRender::body_decl_type = 1;
  paths->set_enabled(true);
  earth->AddCelestialObject(5);  // Mars
  give_labels(EarthSript::Celestial_objects.at(5).BarStciker);
  frame();  // the registry's change is announced
  ASSERT_EQ(live_lines().size(), 3u);
  expect_lines_on_the_bodies();
  const float mars = CelestialBodies::get_cbody(5).GeocentricEquatorial.y;
  EXPECT_NE(mars, 0);
  EXPECT_EQ(label(5, 0), LatitudePathLineRender::DeclinationLabel(mars, 1, false));
  EXPECT_EQ(label(5, 1), "Mars");
  EXPECT_TRUE(labels_shown(5));

  earth->RemoveCelestialObject(5);
  frame();
  EXPECT_EQ(live_lines().size(), 2u);
  expect_lines_on_the_bodies();
  frame();
  EXPECT_EQ(lines->child_count(), 2);
}

// Stickers whose labels have no text mesh (no direction bar yet) are passed over; the lines are
// drawn all the same.
TEST_F(BareStickersTest, LabelsWithoutTextMeshesAreLeftAlone) {
  LatitudePathLineRender::body_decl_type = 2;
  paths->set_enabled(true);
  earth->AddCelestialObject(2);  // Venus
  frame();
  EXPECT_EQ(EarthSript::Celestial_objects.at(2).BarStciker->child(0)->get_component<TextMesh>(),
            nullptr);
  expect_lines_on_the_bodies();
  EXPECT_TRUE(labels_shown(2));
}

}  // namespace
}  // namespace qv::test
