// TextMesh: a line or block of text drawn in the world with a font's glyph atlas.
//
// What it does: lays the text out glyph by glyph, left to right in the order of the string
// (shaped Arabic arrives in visual order, so it lays out the same way), lines split at '\n',
// each line aligned left, centre or right within the block, the block placed by its anchor
// (upper-left … lower-right) at the object's origin. One font pixel is character_size / 10
// world units, so font_size picks the atlas resolution and font_size × character_size the size
// on screen. font_size 0 uses 16. The colour is a vertex colour; text of the same font and size
// batches.
// What it does not do: rich-text tags, word wrapping, kerning.
//
//   auto* t = object->add_component<TextMesh>();
//   t->text = "Moon"; t->font_size = 48; t->character_size = 0.05f;
//   t->anchor = TextAnchor::MiddleCenter; t->alignment = TextAlignment::Center;
//   float half_width = t->bounds().extents.x;   // world units
#pragma once

#include <memory>
#include <string>

#include "engine/render/color.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/text_anchor.h"

namespace qv::engine {

class Font;

enum class TextAlignment { Left, Center, Right };

class TextMesh : public Cloneable<TextMesh, Renderer> {
 public:
  static constexpr int kDefaultFontSize = 16;

  std::string text;
  std::shared_ptr<Font> font;  // null: Font::default_font()
  int font_size = 0;
  float character_size = 1;
  float line_spacing = 1;
  int tab_size = 4;
  float offset_z = 0;
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;
  Color color = Color::white();

  // Object-space bounds of the laid-out glyphs' boxes (rebuilt on demand).
  Bounds local_bounds() const override;
  // Object-space width of the widest line as the pen advances through it, bearings and the
  // space after the last glyph included: where text that follows this one starts.
  float advance_width() const;
  const Mesh* geometry(const Camera& camera) override;
  const std::shared_ptr<Texture>* implicit_texture() const override;

 private:
  void rebuild() const;
  Font* font_in_use() const;

  mutable Mesh mesh_;
  mutable float advance_width_ = 0;
  mutable std::shared_ptr<Texture> atlas_texture_;
  // What the mesh was built from.
  mutable std::string built_text_;
  mutable const Font* built_font_ = nullptr;
  mutable int built_size_ = -1;
  mutable float built_char_size_ = 0, built_spacing_ = 0, built_offset_z_ = 0;
  mutable int built_tab_ = 0;
  mutable TextAnchor built_anchor_ = TextAnchor::UpperLeft;
  mutable TextAlignment built_alignment_ = TextAlignment::Left;
  mutable Color built_color_{-1, -1, -1, -1};
  mutable uint64_t built_atlas_version_ = 0;
};

}  // namespace qv::engine
