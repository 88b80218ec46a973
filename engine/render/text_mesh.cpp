/*
 * Lays out a string as one textured quad per visible glyph. The accessors call rebuild(), which
 * compares the current settings with those of the last build and returns early when nothing
 * changed. Otherwise it places glyphs along a pen, measures the lines, then writes vertices
 * shifted by anchor and alignment. It is const and works on cached members, so asking for bounds
 * can trigger the layout.
 */
#include "engine/render/text_mesh.h"

#include <algorithm>

#include "engine/render/font.h"

namespace qv::engine {

Font* TextMesh::font_in_use() const {
  if (font) return font.get();
  const auto& d = Font::default_font();
  return d.get();
}

// Does not rebuild: this is the atlas the last layout used, and null until a layout with a font
// has run.
const std::shared_ptr<Texture>* TextMesh::implicit_texture() const {
  return atlas_texture_ ? &atlas_texture_ : nullptr;
}

void TextMesh::rebuild() const {
  Font* f = font_in_use();
  const int size = font_size > 0 ? font_size : kDefaultFontSize;
  FontAtlas* atlas = f ? &f->atlas(size) : nullptr;
  // The atlas version counts as an input because an atlas that changed since the last build can
  // leave the stored uvs pointing at the wrong place.
  const bool same = built_text_ == text && built_font_ == f && built_size_ == size &&
                    built_char_size_ == character_size && built_spacing_ == line_spacing &&
                    built_tab_ == tab_size && built_offset_z_ == offset_z &&
                    built_anchor_ == anchor && built_alignment_ == alignment &&
                    built_color_ == color && (!atlas || built_atlas_version_ == atlas->version());
  if (same) return;

  auto& v = mesh_.edit_vertices();
  auto& uv = mesh_.edit_uv();
  auto& col = mesh_.edit_colors();
  auto& tri = mesh_.edit_triangles();
  v.clear();
  uv.clear();
  col.clear();
  tri.clear();
  if (atlas) {
    const std::u32string cps = utf8_to_utf32(text);
    // Glyphs first (rasterising may grow the atlas), uvs after, from the final atlas size.
    struct Placed {
      // Read only in the second loop, so glyph references must survive the later glyph() calls
      // that may add to the atlas.
      const Glyph* g;
      float x;
      int line;
    };
    std::vector<Placed> placed;
    // Starts with one line, so empty text still has a width to take the maximum of.
    std::vector<float> widths{0};
    float pen = 0;
    int line = 0;
    for (char32_t cp : cps) {
      if (cp == U'\n') {
        widths.back() = pen;
        widths.push_back(0);
        pen = 0;
        ++line;
        continue;
      }
      if (cp == U'\r') continue;
      if (cp == U'\t') {
        // A tab is a fixed run of spaces, not a jump to a tab stop; a negative tab_size counts as
        // 0.
        pen += atlas->glyph(U' ').advance * static_cast<float>(std::max(0, tab_size));
        continue;
      }
      const Glyph& g = atlas->glyph(cp);
      placed.push_back({&g, pen, line});
      pen += g.advance;
    }
    widths.back() = pen;
    const float block_w = *std::max_element(widths.begin(), widths.end());
    const float step = atlas->line_height() * line_spacing;
    // Line steps lie between lines only: ascender 8, descender -2, step 12 and three lines give 10
    // + 24 = 34.
    const float block_h =
        atlas->ascender() - atlas->descender() + step * static_cast<float>(widths.size() - 1);
    // Relies on TextAnchor listing its values row by row, three to a row: LowerCenter is 7, so
    // column 1, row 2.
    const int col_anchor = static_cast<int>(anchor) % 3, row_anchor = static_cast<int>(anchor) / 3;
    const float x0 = col_anchor == 0 ? 0 : col_anchor == 1 ? -block_w / 2 : -block_w;
    const float y0 = row_anchor == 0 ? 0 : row_anchor == 1 ? block_h / 2 : block_h;  // top of block
    // At character_size 1, ten atlas pixels make one unit.
    const float scale = character_size * 0.1f;
    const float aw = static_cast<float>(atlas->pixels().width()),
                ah = static_cast<float>(atlas->pixels().height());
    const Color c = color;
    for (const Placed& p : placed) {
      const Glyph& g = *p.g;
      // Glyphs without pixels, such as a space, have already moved the pen and need no quad.
      if (g.width == 0 || g.height == 0) continue;
      const float w = widths[static_cast<size_t>(p.line)];
      // Aligns within the widest line: for a block of 100 and a line of 60, Center shifts by 20
      // and the last case by 40.
      const float shift = alignment == TextAlignment::Left     ? 0
                          : alignment == TextAlignment::Center ? (block_w - w) / 2
                                                               : block_w - w;
      const float baseline = y0 - atlas->ascender() - step * static_cast<float>(p.line);
      const float gx = x0 + shift + p.x + g.bearing_x, gy = baseline + g.bearing_y;
      const float lx = gx * scale, rx = (gx + static_cast<float>(g.width)) * scale;
      const float ty = gy * scale, by = (gy - static_cast<float>(g.height)) * scale;
      const uint32_t base = static_cast<uint32_t>(v.size());
      v.insert(v.end(),
               {{lx, by, offset_z}, {lx, ty, offset_z}, {rx, ty, offset_z}, {rx, by, offset_z}});
      const float u0 = static_cast<float>(g.x) / aw, u1 = static_cast<float>(g.x + g.width) / aw;
      // v0 goes to the bottom corners, so g.y is the glyph's lower edge in texture coordinates.
      const float v0 = static_cast<float>(g.y) / ah, v1 = static_cast<float>(g.y + g.height) / ah;
      uv.insert(uv.end(), {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}});
      col.insert(col.end(), {c, c, c, c});
      tri.insert(tri.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
    }
    atlas_texture_ = atlas->texture();
    // Taken after all glyphs were requested; a version read earlier could be out of date at once
    // and force another rebuild on the next call.
    built_atlas_version_ = atlas->version();
    advance_width_ = block_w * scale;
  } else {
    atlas_texture_.reset();
    advance_width_ = 0;
  }
  mesh_.recalculate_bounds();
  mesh_.mark_changed();
  refresh_draw_block();
  // Every setting compared at the top must be stored here as well, or a change to it is missed or
  // rebuilds each time.
  built_text_ = text;
  built_font_ = f;
  built_size_ = size;
  built_char_size_ = character_size;
  built_spacing_ = line_spacing;
  built_tab_ = tab_size;
  built_offset_z_ = offset_z;
  built_anchor_ = anchor;
  built_alignment_ = alignment;
  built_color_ = color;
}

Bounds TextMesh::local_bounds() const {
  rebuild();
  return mesh_.bounds();
}

float TextMesh::advance_width() const {
  rebuild();
  return advance_width_;
}

const Mesh* TextMesh::geometry(const Camera&) {
  rebuild();
  // Empty text, or text of spaces only, has no triangles and gives null.
  return mesh_.triangles().empty() ? nullptr : &mesh_;
}

}  // namespace qv::engine
