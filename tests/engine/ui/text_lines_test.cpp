// How a text item breaks into lines: left-to-right text from its left end, right-to-left text
// (which arrives in visual order) from its right end, so either way the first words are on top.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/utf8.h"
#include "engine/render/font.h"
#include "engine/ui/ui_renderer.h"

namespace qv::test {
namespace {

using engine::UiDrawItem;
using engine::UiRenderer;

// The lines of `text` at 20 px in a box `width` pixels wide.
std::vector<UiRenderer::Line> break_in(const std::u32string& text, float width) {
  UiDrawItem item;
  item.corners = {engine::Vec2{0, 0}, {width, 0}, {width, 100}, {0, 100}};
  item.text = engine::utf8::encode(text);
  item.font_size = 20;
  return UiRenderer::break_lines(item, *engine::Font::default_font());
}
std::vector<std::u32string> lines_of(const std::u32string& text, float width) {
  std::vector<std::u32string> out;
  for (const UiRenderer::Line& l : break_in(text, width))
    out.push_back(l.text);
  return out;
}
// A box just wide enough for `text` on one line.
float width_for(const std::u32string& text) {
  return break_in(text, 1e6f)[0].width + 1;
}

TEST(TextLinesTest, EachDirectionBreaksFromWhereItsReadingStarts) {
  ASSERT_TRUE(engine::Font::default_font()) << "no default font";
  // Arabic words a, b, c in logical order are "c b a" in visual order; in a box for a and b the
  // top line holds them (still read right to left) and c goes below. Broken from the left, the
  // longer c would be the top line alone.
  const std::u32string a(2, U'\uFE8E'), b(2, U'\uFE8E'), c(3, U'\uFE8E');
  EXPECT_EQ(lines_of(c + U" " + b + U" " + a, width_for(b + U" " + a)),
            (std::vector<std::u32string>{b + U" " + a, c}));
  // Latin text keeps breaking from the left.
  EXPECT_EQ(lines_of(U"wxyz abcd efgh", width_for(U"wxyz abcd")),
            (std::vector<std::u32string>{U"wxyz abcd", U"efgh"}));
}

TEST(TextLinesTest, TheDirectionIsThatOfTheFirstStrongLetter) {
  EXPECT_TRUE(UiRenderer::right_to_left(U"12 \uFEB3"));
  EXPECT_TRUE(UiRenderer::right_to_left(U"\u0627abc"));
  EXPECT_FALSE(UiRenderer::right_to_left(U"12 abc \uFEB3"));
  EXPECT_FALSE(UiRenderer::right_to_left(U"2024"));
}

}  // namespace
}  // namespace qv::test
