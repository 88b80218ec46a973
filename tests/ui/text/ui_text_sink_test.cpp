// The text display over the engine's interface text.
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/support/scene_test.h"
#include "ui/text/arabic_text.h"
#include "ui/text/ui_text_sink.h"

namespace qv::test {
namespace {

using engine::Object;

class UiTextSinkTest : public SceneTest {};

TEST_F(UiTextSinkTest, ArabicTextDrivesAnInterfaceLabel) {
  Object* ui_label = Object::create("Title");
  ui_label->add_component<engine::RectTransform>()->size_delta = {300, 40};
  auto* text = ui_label->add_component<engine::Text>();
  text->text = "Sunrise";
  auto* sink = ui_label->add_component<UiTextSink>();
  ui_label->add_component<ArabicText>()->SetArabicText("الشروق");
  EXPECT_EQ(text->alignment, engine::TextAnchor::MiddleRight);
  // No fake shaper is installed here, so the expected text goes through arabn as well instead of
  // being written out.
  EXPECT_EQ(text->text, ArabicText::arabn("الشروق"));
  // The half width comes from the rectangle, 300 / 2 = 150, and not from the length of the text.
  EXPECT_FLOAT_EQ(sink->bounds_half_width(), 150);
}

}  // namespace
}  // namespace qv::test
