// UiTextSink: the TextSink of an interface text (engine::Text) on the same object. An interface
// text places its lines by its anchor alone, so an alignment request is folded into the anchor's
// row (left, centre or right of the middle). Its width is half its rectangle's.
//
//   object->add_component<engine::Text>();
//   object->add_component<UiTextSink>();
//   object->add_component<ArabicText>()->SetArabicText("الشروق");
#pragma once

#include "engine/ui/text.h"
#include "ui/text/text_sink.h"

namespace qv {

class UiTextSink : public engine::Cloneable<UiTextSink, TextSink> {
 public:
  Kind kind() const override { return Kind::Interface; }
  std::string text() const override;
  void set_text(const std::string& text) override;
  void set_alignment(Alignment alignment) override;
  void set_anchor(Anchor anchor) override;
  void set_font(const std::string& resource) override;
  void set_font_size(int size) override;
  void set_character_size(float /*size*/) override {}
  float bounds_half_width() const override;

 private:
  engine::Text* ui_text() const { return object().get_component<engine::Text>(); }
};

}  // namespace qv
