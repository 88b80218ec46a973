// TextMeshSink: the TextSink of a world-space text mesh (engine::TextMesh) on the same object.
//
// The text rows' Arabic font role ("Fonts/AL-Mohanad") is served by the renderer's default font,
// which carries the Arabic presentation forms; any other font name is loaded from the resources.
// The width is that of the laid-out glyphs in world units.
//
//   TextSink* s = TextMeshSink::Add(*object);   // a TextMesh and its sink
//   s->set_text(ArabicText::arabn("القمر"));
#pragma once

#include "engine/render/text_mesh.h"
#include "ui/text/text_sink.h"

namespace qv {

class TextMeshSink : public engine::Cloneable<TextMeshSink, TextSink> {
 public:
  // Adds a text mesh (unless the object has one) and its sink.
  static TextSink* Add(engine::Object& object);

  Kind kind() const override { return Kind::Mesh; }
  std::string text() const override;
  void set_text(const std::string& text) override;
  void set_alignment(Alignment alignment) override;
  void set_anchor(Anchor anchor) override;
  void set_font(const std::string& resource) override;
  void set_font_size(int size) override;
  void set_character_size(float size) override;
  float bounds_half_width() const override;

 private:
  engine::TextMesh* mesh() const { return object().get_component<engine::TextMesh>(); }
};

}  // namespace qv
