// A text display for tests: keeps what it is told, and is as wide as 0.1 units per character
// (of the UTF-8 text) times its character size.
#pragma once

#include <string>

#include "ui/text/text_sink.h"

namespace qv::test {

class FakeTextSink : public engine::Cloneable<FakeTextSink, TextSink> {
 public:
  explicit FakeTextSink(Kind k = Kind::Mesh, std::string initial = {})
      : kind_(k), text_(std::move(initial)) {}

  Kind kind() const override { return kind_; }
  std::string text() const override { return text_; }
  void set_text(const std::string& t) override { text_ = t; }
  void set_alignment(Alignment a) override { alignment = a; }
  void set_anchor(Anchor a) override { anchor = a; }
  void set_font(const std::string& f) override { font = f; }
  void set_font_size(int s) override { font_size = s; }
  void set_character_size(float s) override { character_size = s; }
  float bounds_half_width() const override {
    return 0.05f * static_cast<float>(text_.size()) * character_size;
  }

  static TextSink* Make(engine::Object& o) { return o.add_component<FakeTextSink>(); }

  Alignment alignment = Alignment::Left;
  Anchor anchor = Anchor::MiddleLeft;
  std::string font;
  int font_size = 0;
  float character_size = 1;

 private:
  Kind kind_;
  std::string text_;
};

}  // namespace qv::test
