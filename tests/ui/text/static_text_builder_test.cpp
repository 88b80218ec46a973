/*
 * Checks how StaticTextBuilder lays a list of strings out as a row of child text objects and keeps
 * that row from call to call. The fixture makes the displays FakeTextSinks, whose width depends
 * only on byte count and character size, so positions can be worked out by hand. The tests call
 * UpdateTexts repeatedly, because the alignment offset worked out in one call is applied in the
 * next.
 */
#include "ui/text/static_text_builder.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "fake_text_sink.h"
#include "map/camer_resize.h"
#include "tests/support/scene_test.h"

namespace qv::test {
namespace {

using engine::Object;

class StaticTextBuilderTest : public SceneTest {
 protected:
  // The factory is shared static state: it is swapped before any row creates its texts, and put
  // back so that later tests get the earlier one.
  StaticTextBuilderTest() { before_ = TextSink::set_mesh_factory(&FakeTextSink::Make); }
  ~StaticTextBuilderTest() override { TextSink::set_mesh_factory(before_); }

  static FakeTextSink* mesh(Object* o) { return o->get_component<FakeTextSink>(); }

  TextSink::MeshFactory before_;
};

TEST_F(StaticTextBuilderTest, ANewCountBuildsTheRowTheSameCountOnlyRewritesIt) {
  Object* o = Object::create("Time");
  auto* row = o->add_component<StaticTextBuilder>();
  row->FontResolution = 31;  // character size = 1 × 3.1 / 31 = 0.1
  row->alignment = StaticTextBuilder::Alignment::right;

  row->UpdateTexts({1, 1, 1}, {"12", ":", "05"});
  std::vector<Object*> texts = row->TextObjects();
  ASSERT_EQ(texts.size(), 3u);
  for (Object* t : texts) {
    EXPECT_EQ(t->name(), "Text1");
    EXPECT_FLOAT_EQ(mesh(t)->character_size, 0.1f);
    EXPECT_EQ(mesh(t)->font_size, 31);
    EXPECT_EQ(mesh(t)->anchor, TextSink::Anchor::MiddleLeft);
    EXPECT_EQ(mesh(t)->font, StaticTextBuilder::kFont);
  }
  // Widths 0.02, 0.01, 0.02 (0.01 per character), laid side by side.
  EXPECT_FLOAT_EQ(texts[1]->transform().local_position().x, 0.02f);
  EXPECT_FLOAT_EQ(texts[2]->transform().local_position().x, 0.03f);
  EXPECT_FLOAT_EQ(row->BuildTotalWith, 0.05f);

  row->UpdateTexts({1, 1, 1}, {"13", ":", "105"});
  EXPECT_EQ(row->TextObjects(), texts);  // the same objects
  EXPECT_EQ(mesh(texts[2])->text(), "105");
  EXPECT_FLOAT_EQ(row->BuildTotalWith, 0.06f);
  EXPECT_FLOAT_EQ(row->padding_offset, -0.06f);  // right alignment, used from the next call
  // The second call still placed the row with an offset of 0; its -0.06 moves the first text only
  // in the third call.
  EXPECT_FLOAT_EQ(texts[0]->transform().local_position().x, 0.0f);

  row->UpdateTexts({1, 1, 1}, {"13", ":", "105"});
  EXPECT_FLOAT_EQ(texts[0]->transform().local_position().x, -0.06f);
  EXPECT_FLOAT_EQ(row->prev_BuildTotalWith, 0.06f);

  row->UpdateTexts({1, 1}, {"12", "%"});
  std::vector<Object*> rebuilt = row->TextObjects();
  ASSERT_EQ(rebuilt.size(), 2u);
  // The old objects live until the frame ends, so a new one cannot have taken over an old address.
  EXPECT_NE(rebuilt[0], texts[0]);
  EXPECT_EQ(mesh(rebuilt[1])->text(), "%");
  frame();  // the old children go at the end of the frame
  EXPECT_EQ(o->child_count(), 2);
}

TEST_F(StaticTextBuilderTest, InterfaceRowsMeasureInViewUnitsWithMargins) {
  const float def = CamerResize::Def;
  CamerResize::Def = 2;  // sync_size = 2 × 0.15 × 4.91
  const float k = CamerResize::sync_size();
  Object* o = Object::create("Date");
  o->transform().set_local_position({1, 2, 3});
  auto* row = o->add_component<StaticTextBuilder>();
  row->FontResolution = 31;
  row->IsUI = true;
  row->alignment = StaticTextBuilder::Alignment::middle;
  row->offset = {0.5f, -0.25f};
  row->UpdateTexts({2}, {"3/7/2024", "x"});
  row->UpdateTexts({2}, {"3/7/2024", "y"});  // the missing margin counts as 1
  // The 8-character text is 0.08 wide, doubled by its margin to 0.16; "y" adds 0.01, and the sum
  // is divided by k = 1.473.
  EXPECT_FLOAT_EQ(row->BuildTotalWith, (0.08f * 2 + 0.01f) / k);
  EXPECT_FLOAT_EQ(row->padding_offset, -row->BuildTotalWith / 2);
  // The builder's own local position is part of each child's.
  engine::Vec3 p = row->TextObjects()[1]->transform().local_position();
  // The first text's 0.16 / k comes before this one; the centring offset is missing because the
  // second call has only just worked it out.
  EXPECT_FLOAT_EQ(p.x, 1 + 0.16f / k + 0.5f);
  EXPECT_FLOAT_EQ(p.y, 2 - 0.25f);
  EXPECT_FLOAT_EQ(p.z, 3);

  row->SetActive(false);
  for (Object* t : row->TextObjects())
    EXPECT_FALSE(t->active_self());
  CamerResize::Def = def;
}

}  // namespace
}  // namespace qv::test
