/*
 * Passes the TextSink calls on to the engine::Text of the same object, looked up on each call;
 * without one the setters do nothing and the text is empty.
 */
#include "ui/text/ui_text_sink.h"

#include "engine/ui/rect_transform.h"
#include "ui/text/static_text_builder.h"

namespace qv {

namespace {

engine::TextAnchor EngineAnchor(TextSink::Anchor anchor) {
  using Anchor = TextSink::Anchor;
  switch (anchor) {
    case Anchor::MiddleLeft:
      return engine::TextAnchor::MiddleLeft;
    case Anchor::MiddleCenter:
      return engine::TextAnchor::MiddleCenter;
    case Anchor::MiddleRight:
      return engine::TextAnchor::MiddleRight;
  }
  return engine::TextAnchor::MiddleLeft;
}

}  // namespace

std::string UiTextSink::text() const {
  return ui_text() ? ui_text()->text : std::string();
}

void UiTextSink::set_text(const std::string& text) {
  if (auto* t = ui_text()) t->text = text;
}

// Shares one engine field with set_anchor(), so whichever of the two is called last decides.
void UiTextSink::set_alignment(Alignment alignment) {
  set_anchor(alignment == Alignment::Left    ? Anchor::MiddleLeft
             : alignment == Alignment::Right ? Anchor::MiddleRight
                                             : Anchor::MiddleCenter);
}

void UiTextSink::set_anchor(Anchor anchor) {
  if (auto* t = ui_text()) t->alignment = EngineAnchor(anchor);
}

// An empty font name selects the default font.
void UiTextSink::set_font(const std::string& resource) {
  // The Arabic row font is the default font's role.
  if (auto* t = ui_text())
    t->font = resource == StaticTextBuilder::kFont ? std::string() : resource;
}

void UiTextSink::set_font_size(int size) {
  if (auto* t = ui_text()) t->font_size = static_cast<float>(size);
}

// Follows the rectangle, not the glyphs, so a longer text in the same rectangle reports the same
// width; 0 without a text or rectangle.
float UiTextSink::bounds_half_width() const {
  auto* t = ui_text();
  auto* r = t ? t->rect_transform() : nullptr;
  return r ? r->size().x / 2 : 0.0f;
}

}  // namespace qv
