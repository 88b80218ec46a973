/*
 * Loads font faces with FreeType and rasterises glyphs on demand into textures packed shelf by
 * shelf. A Font owns one face and its atlases by pixel size; an atlas answers a codepoint from its
 * cache or renders it, finds a place, grows the texture if needed and copies the bitmap in. The
 * atlases of a font share that one face, so its size must be set before a glyph is loaded. A UTF-8
 * decoder supplies the codepoints.
 */
#include "engine/render/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <fstream>

#include "engine/core/log.h"

namespace qv::engine {
namespace {

FT_Library library() {
  // Runs once; a failed start is remembered as null, so later loads return null without another
  // try.
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) {
      Log::error("FreeType does not start; no text can be drawn");
      return static_cast<FT_Library>(nullptr);
    }
    return l;
  }();
  return lib;
}

constexpr int kFirstAtlasSize = 256;
constexpr int kLargestAtlas = 4096;

}  // namespace

struct Font::Face {
  FT_Face face = nullptr;
  int current_size = 0;
  ~Face() {
    if (face) FT_Done_Face(face);
  }
  void set_size(int px) {
    // Atlases of different sizes take turns with the face; the remembered size saves a FreeType
    // call when nothing changes.
    if (current_size != px) {
      FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
      current_size = px;
    }
  }
};

Font::~Font() = default;

std::shared_ptr<Font> Font::load(const std::string& path) {
  FT_Library lib = library();
  if (!lib) return nullptr;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::error("cannot open the font " + path);
    return nullptr;
  }
  std::shared_ptr<Font> font(new Font);
  font->bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  font->face_ = std::make_unique<Face>();
  if (FT_New_Memory_Face(lib, font->bytes_.data(), static_cast<FT_Long>(font->bytes_.size()), 0,
                         &font->face_->face) != 0) {
    // Leaves ~Face nothing to release, since no face was opened.
    font->face_->face = nullptr;
    Log::error("cannot read the font " + path + " (not a TrueType or OpenType file?)");
    return nullptr;
  }
  FT_Select_Charmap(font->face_->face, FT_ENCODING_UNICODE);
  font->path_ = path;
  font->family_ = font->face_->face->family_name ? font->face_->face->family_name : "";
  return font;
}

std::shared_ptr<Font> Font::default_font() {
  static std::shared_ptr<Font> font = [] {
    const char* candidates[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                "/usr/share/fonts/TTF/DejaVuSans.ttf",
                                "/usr/share/fonts/dejavu/DejaVuSans.ttf"};
    for (const char* c : candidates) {
      std::ifstream probe(c);
      // The first path that opens decides the result, and that result, null included, is kept for
      // the whole run.
      if (probe) return load(c);
    }
    Log::error(
        "DejaVu Sans is not installed (Debian package fonts-dejavu-core); text is not drawn");
    return std::shared_ptr<Font>();
  }();
  return font;
}

bool Font::has_glyph(char32_t cp) const {
  // FreeType returns index 0 for a codepoint the face lacks.
  return face_ && face_->face && FT_Get_Char_Index(face_->face, static_cast<FT_ULong>(cp)) != 0;
}

FontAtlas& Font::atlas(int pixel_size) {
  // Out-of-range sizes share the atlas at the limit: 0 uses the one for 1, and 600 the one for
  // 512.
  pixel_size = std::clamp(pixel_size, 1, 512);
  auto& slot = atlases_[pixel_size];
  if (!slot) slot.reset(new FontAtlas(*this, pixel_size));
  return *slot;
}

FontAtlas::FontAtlas(Font& font, int size) : font_(&font), size_(size) {
  auto tex =
      std::make_shared<Texture2D>(kFirstAtlasSize, kFirstAtlasSize, TextureFormat::Alpha8, false);
  tex->set_filter_mode(FilterMode::Bilinear);
  tex->set_wrap_mode(WrapMode::Clamp);
  tex->set_name(font.family_ + " " + std::to_string(size) + "px atlas");
  texture_ = tex;
  FT_Face f = font.face_->face;
  font.face_->set_size(size);
  // FreeType gives these metrics in 1/64 pixel, so a stored 1216 becomes 19.0 pixels.
  ascender_ = static_cast<float>(f->size->metrics.ascender) / 64.0f;
  descender_ = static_cast<float>(f->size->metrics.descender) / 64.0f;
  line_height_ = static_cast<float>(f->size->metrics.height) / 64.0f;
}

// Fills shelves left to right with a one-pixel gap, so filtering does not pick up a neighbour. In
// a 256-pixel atlas a first 20x30 glyph lands at (1, 1) and the next starts at x = 22; once a
// glyph no longer fits the row, the next shelf starts at y = 1 + 30 + 1 = 32. False means the
// caller must grow the texture or give up.
bool FontAtlas::place(int w, int h, int& x, int& y) {
  Texture2D& t = pixels();
  if (shelf_x_ + w + 1 > t.width()) {
    shelf_x_ = 1;
    shelf_y_ += shelf_h_ + 1;
    shelf_h_ = 0;
  }
  if (shelf_y_ + h + 1 > t.height() || w + 2 > t.width()) return false;
  x = shelf_x_;
  y = shelf_y_;
  shelf_x_ += w + 1;
  shelf_h_ = std::max(shelf_h_, h);
  return true;
}

void FontAtlas::grow() {
  // Twice as tall, same width: every shelf keeps its place (uvs change, pixel rects do not).
  Texture2D& t = pixels();
  const int w = t.width(), h = t.height();
  // Copied out before the texture is reinitialised. With the width unchanged, the old bytes go
  // back as one block and become the lower half.
  std::vector<uint8_t> old = t.raw_data();
  t.reinitialize(w, h * 2, TextureFormat::Alpha8, false);
  std::memcpy(t.raw_data().data(), old.data(), old.size());
  t.apply(false);
}

const Glyph& FontAtlas::glyph(char32_t cp) {
  auto it = glyphs_.find(cp);
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  Font::Face& face = *font_->face_;
  face.set_size(size_);
  FT_UInt index = FT_Get_Char_Index(face.face, static_cast<FT_ULong>(cp));
  g.mapped = index != 0;
  // A glyph that fails to load is still cached, with zero size and zero advance, so it is not
  // tried again.
  if (FT_Load_Glyph(face.face, index, FT_LOAD_RENDER) == 0) {
    FT_GlyphSlot slot = face.face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    g.bearing_x = static_cast<float>(slot->bitmap_left);
    g.bearing_y = static_cast<float>(slot->bitmap_top);
    g.advance = static_cast<float>(slot->advance.x) / 64.0f;
    // A space has no bitmap but keeps its advance, so the pen still moves.
    if (g.width > 0 && g.height > 0 && bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
      int x = 0, y = 0;
      while (!place(g.width, g.height, x, y)) {
        // Growing adds height only, so a glyph wider than the atlas could never fit and would loop
        // forever without the second test. From 256 the height doubles four times before it
        // reaches the limit of 4096.
        if (pixels().height() >= kLargestAtlas || g.width + 2 > pixels().width()) {
          Log::warning_once("atlas-full:" + font_->family_ + std::to_string(size_),
                            "glyph atlas of " + font_->family_ + " at " + std::to_string(size_) +
                                "px is full; further glyphs are not drawn");
          g.width = g.height = 0;
          break;
        }
        grow();
      }
      if (g.width > 0) {
        Texture2D& t = pixels();
        auto& data = t.raw_data();
        for (int row = 0; row < g.height; ++row) {
          // Bitmap rows go top-down; the atlas keeps the glyph's top row highest.
          const uint8_t* src = bm.buffer + row * bm.pitch;
          // With y = 1 and height 3, bitmap row 0 goes to atlas row 3 and row 2 to atlas row 1.
          uint8_t* dst = &data[static_cast<size_t>(y + g.height - 1 - row) * t.width() + x];
          std::memcpy(dst, src, static_cast<size_t>(g.width));
        }
        g.x = x;
        g.y = y;
        t.apply(false);
      }
    } else {
      g.width = g.height = 0;
    }
  }
  // References to map elements survive later insertions, so a returned glyph stays valid while the
  // atlas lives.
  return glyphs_.emplace(cp, g).first->second;
}

std::u32string utf8_to_utf32(const std::string& s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The high bits of the lead byte give the sequence length; 0 marks a byte that cannot start
    // one, such as a stray continuation byte.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 2) {
        ok = false;
        break;
      }
      // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29 =
      // 0xE9.
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Skips just the lead byte, so a valid character after it survives: C3 41 gives U+FFFD and
      // then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(len);
  }
  return out;
}

}  // namespace qv::engine
