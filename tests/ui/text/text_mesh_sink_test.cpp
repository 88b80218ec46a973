// The text display over the engine's world-space text mesh.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/render/text_mesh.h"
#include "tests/support/scene_test.h"
#include "ui/text/arabic_text.h"
#include "ui/text/static_text_builder.h"
#include "ui/text/text_mesh_sink.h"
#include "ui/text/view_unit.h"

namespace qv::test {
namespace {

using engine::Object;

class TextMeshSinkTest : public SceneTest {};

TEST_F(TextMeshSinkTest, RowsBuildEngineTextMeshesThatMeasureTheirGlyphs) {
  Object* o = Object::create("Percent");
  auto* row = o->add_component<StaticTextBuilder>();
  row->UpdateTexts({1, 1}, {"88", "%"});
  std::vector<Object*> texts = row->TextObjects();
  ASSERT_EQ(texts.size(), 2u);
  auto* mesh = texts[0]->get_component<engine::TextMesh>();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->text, "88");
  EXPECT_EQ(mesh->font_size, 70);
  EXPECT_FLOAT_EQ(mesh->character_size, 3.1f / 70);
  EXPECT_EQ(mesh->anchor, engine::TextAnchor::MiddleLeft);
  EXPECT_EQ(mesh->font, nullptr);  // the Arabic row font's role: the renderer's default font
  const float first = texts[1]->transform().local_position().x;
  EXPECT_GT(first, 0);  // "88" has a width, and "%" starts after it
  row->UpdateTexts({1, 1}, {"8888", "%"});
  EXPECT_GT(row->BuildTotalWith, first * 1.5f);
}

// A point between digits has almost no ink: the digit after it starts where the pen leaves the
// point, not where its ink ends, so "9.9" reads as a decimal and not as "99".
TEST_F(TextMeshSinkTest, APointBetweenDigitsKeepsItsAdvance) {
  Object* o = Object::create("Percent");
  auto* row = o->add_component<StaticTextBuilder>();
  row->UpdateTexts({1, 1, 1}, {"9", ".", "9"});
  std::vector<Object*> texts = row->TextObjects();
  ASSERT_EQ(texts.size(), 3u);
  auto* point = texts[1]->get_component<engine::TextMesh>();
  ASSERT_NE(point, nullptr);
  const float ink = 2 * point->bounds().extents.x;
  EXPECT_GT(point->advance_width(), 2 * ink);
  const float gap =
      texts[2]->transform().local_position().x - texts[1]->transform().local_position().x;
  EXPECT_NEAR(gap, point->advance_width(), 1e-4f);
}

TEST_F(TextMeshSinkTest, ArabicTextDrivesAWorldLabel) {
  Object* world_label = Object::create("Phase");
  auto* mesh = world_label->add_component<engine::TextMesh>();
  mesh->text = "Full Moon";
  world_label->add_component<TextMeshSink>();
  auto* a = world_label->add_component<ArabicText>();
  EXPECT_EQ(mesh->alignment, engine::TextAlignment::Right);
  a->SetArabicText("بدر");
  EXPECT_EQ(mesh->text, ArabicText::arabn("بدر"));
  a->set_enabled(false);
  EXPECT_EQ(mesh->text, "Full Moon");
  EXPECT_EQ(mesh->alignment, engine::TextAlignment::Left);
}

// A row fed the same texts every frame keeps its width, and still follows what its glyphs'
// widths come from: the scale of the world it stands in, the view unit of an interface row, and
// its own sizes.
TEST_F(TextMeshSinkTest, ARowFedTheSameTextsFollowsTheScaleAndSizesItIsMeasuredIn) {
  struct Case {
    const char* change;
    void (*apply)(Object& parent, StaticTextBuilder& row);
    float width_ratio;
  };
  const Case cases[] = {
      {"nothing", [](Object&, StaticTextBuilder&) {}, 1},
      {"the parent twice as large",
       [](Object& p, StaticTextBuilder&) {
         p.transform().set_local_scale({2, 2, 2});
       },
       2},
      {"the view unit twice as large", [](Object&, StaticTextBuilder&) { ViewUnit::Def = 2; },
       0.5f},
      {"twice the font size", [](Object&, StaticTextBuilder& r) { r.FontSize = 2; }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    ViewUnit::Def = 1;
    Object* parent = Object::create("Readouts");
    Object* o = Object::create("Time Row", parent);
    auto* row = o->add_component<StaticTextBuilder>();
    row->IsUI = true;
    const std::vector<float> margins{1, 1, 1};
    const std::vector<std::string> texts{"12", ":", "05"};
    for (int frame = 0; frame < 3; ++frame)
      row->UpdateTexts(margins, texts);
    const float before = row->BuildTotalWith;
    const float first_x = row->TextObjects()[0]->transform().local_position().x;
    ASSERT_GT(before, 0);
    EXPECT_FLOAT_EQ(first_x, -before / 2);  // centred

    c.apply(*parent, *row);
    for (int frame = 0; frame < 3; ++frame)
      row->UpdateTexts(margins, texts);
    EXPECT_NEAR(row->BuildTotalWith, before * c.width_ratio, before * 1e-4f);
    EXPECT_NEAR(row->TextObjects()[0]->transform().local_position().x, -row->BuildTotalWith / 2,
                before * 1e-4f);
    Object::destroy(parent);
    frame();
  }
  ViewUnit::Def = 1;
}

}  // namespace
}  // namespace qv::test
