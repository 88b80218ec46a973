// Fonts: a TrueType/OpenType face read with FreeType, with one glyph atlas per pixel size.
//
// What it does: glyphs are rasterised on first use into the atlas of their size (an Alpha8
// texture that grows as it fills; glyph rectangles keep their pixel places, so users only re-read
// uvs when the atlas version moves). Metrics come in font pixels at that size. Any codepoint the
// face maps is drawn, Arabic presentation forms included; a codepoint it lacks draws the face's
// missing-glyph box.
// What it does not do: shaping, kerning, bidirectional reordering (text arrives in visual order,
// shaped), colour glyphs.
//
//   auto font = Font::load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");   // null on failure
//   FontAtlas& atlas = font->atlas(32);
//   const Glyph& g = atlas.glyph(U'A');
//   auto dejavu = Font::default_font();
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/texture.h"

namespace qv::engine {

struct Glyph {
  int x = 0, y = 0, width = 0, height = 0;  // rectangle in the atlas, pixels, bottom-left origin
  float bearing_x = 0;                      // pen to the bitmap's left edge
  float bearing_y = 0;                      // baseline to the bitmap's top edge (up is positive)
  float advance = 0;
  bool mapped = false;  // the face has this codepoint
};

class Font;

class FontAtlas {
 public:
  int pixel_size() const { return size_; }
  float ascender() const { return ascender_; }
  float descender() const { return descender_; }  // negative: below the baseline
  float line_height() const { return line_height_; }
  const Glyph& glyph(char32_t codepoint);
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  Texture2D& pixels() const { return *static_cast<Texture2D*>(texture_.get()); }
  // Moves when glyphs are added or the atlas grows.
  uint64_t version() const { return texture_->version(); }

 private:
  friend class Font;
  FontAtlas(Font& font, int size);
  bool place(int w, int h, int& x, int& y);
  void grow();

  Font* font_;
  int size_;
  float ascender_ = 0, descender_ = 0, line_height_ = 0;
  std::shared_ptr<Texture> texture_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  int shelf_x_ = 1, shelf_y_ = 1, shelf_h_ = 0;
};

class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  static std::shared_ptr<Font> load(const std::string& path);
  // DejaVu Sans from fonts-dejavu-core; null (logged once) when it is not installed.
  static std::shared_ptr<Font> default_font();

  const std::string& path() const { return path_; }
  const std::string& family() const { return family_; }
  bool has_glyph(char32_t codepoint) const;
  FontAtlas& atlas(int pixel_size);

 private:
  friend class FontAtlas;
  Font() = default;
  struct Face;
  std::unique_ptr<Face> face_;
  std::string path_;
  std::string family_;
  std::vector<uint8_t> bytes_;  // FreeType reads the face from this memory
  std::map<int, std::unique_ptr<FontAtlas>> atlases_;
};

// UTF-8 to codepoints; malformed bytes become U+FFFD.
std::u32string utf8_to_utf32(const std::string& text);

}  // namespace qv::engine
