// A text element: UTF-8 text laid out in its rectangle by the renderer. Arabic arrives shaped and
// in visual order (presentation forms), so it is drawn like any other text, glyph by glyph.
//
//   auto* t = o->add_component<Text>();
//   t->text = "Moonrise";
//   t->font_size = 40;                       // canvas units; pixels = × the canvas scale factor
//   t->alignment = TextAnchor::MiddleRight;
#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace qv::engine {

class Text : public Cloneable<Text, Graphic> {
 public:
  Text() { raycast_target = false; }

  std::string text;
  std::string font;  // a font resource path; empty = the default font
  float font_size = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  float line_spacing = 1;
  // A caret before this code point (input fields set it while focused); -1: none.
  int caret = -1;

  void populate(UiDrawList& list, const UiContext& context) const override;
};

}  // namespace qv::engine
