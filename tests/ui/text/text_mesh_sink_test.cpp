// The text display over the engine's world-space text mesh.
#include <gtest/gtest.h>

#include "engine/render/text_mesh.h"
#include "tests/support/scene_test.h"
#include "ui/text/arabic_text.h"
#include "ui/text/static_text_builder.h"
#include "ui/text/text_mesh_sink.h"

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

}  // namespace
}  // namespace qv::test
