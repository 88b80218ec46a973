// What the interface wants drawn this frame, in order: quads (colour or sprite) and text runs in
// screen pixels, each with the clip rectangle of the masks above it. The renderer draws the list;
// the interface never touches the GPU.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/vec.h"
#include "engine/render/color.h"
#include "engine/render/text_anchor.h"

namespace qv::engine {

class Sprite;

struct UiDrawItem {
  enum class Kind { Quad, Text };
  Kind kind = Kind::Quad;
  // Screen pixels: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec2, 4> corners{};
  Color colour;  // with the opacity of the canvas groups above multiplied in
  // Quad
  const Sprite* sprite = nullptr;  // none: a plain colour
  bool preserve_aspect = false;
  // Text
  std::string text;
  std::string font;      // a font resource path; empty = the default font
  float font_size = 14;  // pixels
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  float line_spacing = 1;
  int caret = -1;  // a caret before this code point (the text's length: after it); -1: none
  // Clip rectangle in screen pixels (masks above the element); none when `clipped` is false.
  bool clipped = false;
  Rect clip{};
};

struct UiDrawList {
  std::vector<UiDrawItem> items;
};

}  // namespace qv::engine
