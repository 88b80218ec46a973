/*
 * Passes the TextSink calls on to the engine::TextMesh of the same object, translating alignments
 * and anchors to the engine's enumerations. No pointer to the mesh is stored: each call looks it
 * up, so without a mesh the setters do nothing, the text is empty and the width is 0.
 */
#include "ui/text/text_mesh_sink.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/resources/resources.h"
#include "ui/text/static_text_builder.h"

namespace qv {
namespace {

// The return after the switch covers a value outside the enumeration.
engine::TextAnchor EngineAnchor(TextSink::Anchor anchor) {
  switch (anchor) {
    case TextSink::Anchor::MiddleLeft:
      return engine::TextAnchor::MiddleLeft;
    case TextSink::Anchor::MiddleCenter:
      return engine::TextAnchor::MiddleCenter;
    case TextSink::Anchor::MiddleRight:
      return engine::TextAnchor::MiddleRight;
  }
  return engine::TextAnchor::MiddleLeft;
}

}  // namespace

TextSink* TextMeshSink::Add(engine::Object& object) {
  if (!object.get_component<engine::TextMesh>()) object.add_component<engine::TextMesh>();
  return object.add_component<TextMeshSink>();
}

std::string TextMeshSink::text() const {
  return mesh() ? mesh()->text : std::string();
}

void TextMeshSink::set_text(const std::string& text) {
  if (auto* m = mesh()) m->text = text;
}

void TextMeshSink::set_alignment(Alignment alignment) {
  auto* m = mesh();
  if (!m) return;
  switch (alignment) {
    case Alignment::Left:
      m->alignment = engine::TextAlignment::Left;
      break;
    case Alignment::Center:
      m->alignment = engine::TextAlignment::Center;
      break;
    case Alignment::Right:
      m->alignment = engine::TextAlignment::Right;
      break;
  }
}

void TextMeshSink::set_anchor(Anchor anchor) {
  if (auto* m = mesh()) m->anchor = EngineAnchor(anchor);
}

// A null font stands for the renderer's default, so the row font's name never reaches the resource
// loader.
void TextMeshSink::set_font(const std::string& resource) {
  auto* m = mesh();
  if (!m) return;
  m->font = resource == StaticTextBuilder::kFont ? nullptr
                                                 : engine::Resources::load<engine::Font>(resource);
}

void TextMeshSink::set_font_size(int size) {
  if (auto* m = mesh()) m->font_size = size;
}

void TextMeshSink::set_character_size(float size) {
  if (auto* m = mesh()) m->character_size = size;
}

// Both candidates are half widths in world units: the extents already are, and the advance is
// halved and scaled. An advance of 4 at x scale -0.5 gives 1; fabs keeps a mirrored text from
// yielding a negative width.
float TextMeshSink::bounds_half_width() const {
  auto* m = mesh();
  if (!m) return 0.0f;
  // The pen's advance as well as the glyphs' ink: a "." or ":" between digits has almost no ink,
  // and a row spaced by ink alone ran the next digit into it ("99.9%" read "999%").
  const float advance = 0.5f * m->advance_width() * std::fabs(m->transform().lossy_scale().x);
  return std::max(m->bounds().extents.x, advance);
}

}  // namespace qv
