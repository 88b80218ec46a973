/*
 * Turns a list of draw items into textured triangles and submits them in one pass. draw() empties
 * the batches, sends each visible item to add_quad() or add_text(), then calls flush(). Both add
 * methods get their batch from batch_for(), which extends the last one while the texture stays the
 * same, so list order is kept. Fonts, meshes and materials outlive the frame for reuse; the
 * batches are refilled on each draw.
 */
#include "engine/ui/ui_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/mat4.h"
#include "engine/core/utf8.h"
#include "engine/render/device.h"
#include "engine/render/font.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"

namespace qv::engine {

// The geometry of one draw call. Vertices, uv and colours run in parallel, four entries to a quad.
struct UiRenderer::Batch {
  std::shared_ptr<Texture> texture;
  bool uv_in_pixels = false;  // glyphs: atlas pixels, normalised when drawn (the atlas may grow)
  std::vector<Vec3> vertices;
  std::vector<Vec2> uv;
  std::vector<Color> colours;
  std::vector<uint32_t> triangles;

  // Corners bottom-left, top-left, top-right, bottom-right, with the uv rectangle's.
  void add(const std::array<Vec2, 4>& corners, const Rect& r, const Color& colour) {
    // Indices count from the quad's own first vertex: the second quad has base 4 and gets
    // triangles 4, 5, 6 and 4, 6, 7.
    uint32_t base = static_cast<uint32_t>(vertices.size());
    for (Vec2 p : corners)
      vertices.push_back({p.x, p.y, 0});
    for (Vec2 p : corners_of(r))
      uv.push_back(p);
    colours.insert(colours.end(), 4, colour);
    triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  static std::array<Vec2, 4> corners_of(const Rect& r) {
    return {Vec2{r.x, r.y}, Vec2{r.x, r.y_max()}, Vec2{r.x_max(), r.y_max()}, Vec2{r.x_max(), r.y}};
  }
};

namespace {

// Takes minima and maxima over all four corners, so a mirrored quad still gives a box with a width
// and height of zero or more.
Rect bounds_of(const std::array<Vec2, 4>& c) {
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (Vec2 p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Compares the left and bottom edges only. A half turn passes, and add_quad() treats it as two
// mirrorings; a quarter turn does not.
bool axis_aligned(const std::array<Vec2, 4>& c) {
  return std::fabs(c[0].x - c[1].x) < 1e-3f && std::fabs(c[0].y - c[3].y) < 1e-3f;
}

// Clips an axis-aligned quad and its uv rectangle to `clip`; false when nothing is left.
bool clip_quad(Rect& quad, Rect& uv, const Rect& clip) {
  float x0 = std::max(quad.x, clip.x), x1 = std::min(quad.x_max(), clip.x_max());
  float y0 = std::max(quad.y, clip.y), y1 = std::min(quad.y_max(), clip.y_max());
  // Leaving here on an empty overlap also keeps zero-sized quads away from the divisions below.
  if (x1 <= x0 || y1 <= y0) return false;
  auto u = [&](float x) { return uv.x + (x - quad.x) / quad.width * uv.width; };
  auto v = [&](float y) { return uv.y + (y - quad.y) / quad.height * uv.height; };
  // Must come before quad is overwritten, since u and v read the old quad. A quad from x 0 to 100
  // with uv 0 to 1, clipped to 25 to 75, gets uv x 0.25 and width 0.5. A negative uv width works
  // the same way, so mirrored sprites clip correctly.
  uv = {u(x0), v(y0), u(x1) - u(x0), v(y1) - v(y0)};
  quad = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

// Adds up the same advances that add_text() moves its pen by, so measured and drawn widths agree.
float line_width(const std::u32string& line, FontAtlas& atlas) {
  float w = 0;
  for (char32_t c : line)
    w += atlas.glyph(c).advance;
  return w;
}

}  // namespace

UiRenderer::UiRenderer() = default;
// Defined here, where Batch is complete; the header only declares it, and destroying the vector of
// batches needs the full type.
UiRenderer::~UiRenderer() = default;

std::shared_ptr<Font> UiRenderer::font(const std::string& path) {
  if (path.empty()) return Font::default_font();
  auto it = fonts_.find(path);
  if (it != fonts_.end()) return it->second;
  auto f = Font::load(path);
  if (!f) f = Font::default_font();  // logged by the loader
  // A failed load stores the default font under this path, so the file is not tried again on later
  // calls.
  fonts_[path] = f;
  return f;
}

UiRenderer::Batch& UiRenderer::batch_for(const std::shared_ptr<Texture>& texture) {
  // Looks at the last batch only. Items with textures A, B, A make three batches; joining the two
  // A's would draw the third item beneath the second. The returned reference holds only until the
  // next call, which may grow the vector.
  if (batches_.empty() || batches_.back().texture != texture) {
    batches_.emplace_back();
    batches_.back().texture = texture;
  }
  return batches_.back();
}

void UiRenderer::add_quad(const UiDrawItem& item) {
  // Stays in use for a sprite without a texture too, which is then drawn as a plain colour.
  std::shared_ptr<Texture> texture = Texture2D::white();
  Rect uv{0, 0, 1, 1};
  if (item.sprite && item.sprite->texture()) {
    texture = item.sprite->texture();
    uv = item.sprite->uv_rect();
  }
  Batch& b = batch_for(texture);
  if (axis_aligned(item.corners)) {
    // A negative scale turns the corners over, which their box forgets: the picture is turned in
    // its uv rectangle instead, so a mirrored element shows its sprite mirrored.
    if (item.corners[3].x < item.corners[0].x) uv = {uv.x_max(), uv.y, -uv.width, uv.height};
    // Uv {0, 0, 1, 1} becomes {0, 1, 1, -1}, so the box's bottom edge takes the sprite's top.
    if (item.corners[1].y < item.corners[0].y) uv = {uv.x, uv.y_max(), uv.width, -uv.height};
    Rect quad = bounds_of(item.corners);
    if (item.preserve_aspect && item.sprite && item.sprite->rect().height > 0 && quad.height > 0) {
      float aspect = item.sprite->rect().width / item.sprite->rect().height;
      // The box is wider than the sprite, so the height is kept and the width shrinks around the
      // centre: a square sprite in a 200 by 100 box becomes 100 wide, moved right by 50.
      if (quad.width / quad.height > aspect) {
        float w = quad.height * aspect;
        quad = {quad.x + (quad.width - w) / 2, quad.y, w, quad.height};
      } else {
        float h = quad.width / aspect;
        quad = {quad.x, quad.y + (quad.height - h) / 2, quad.width, h};
      }
    }
    // Clipping comes after the aspect fit, so the uv is cut in proportion to the quad that is
    // really drawn. A quad clipped away may leave its batch empty, which flush() skips.
    if (item.clipped && !clip_quad(quad, uv, item.clip)) return;
    b.add(Batch::corners_of(quad), uv, item.colour);
    return;
  }
  // A turned quad is drawn whole: masks clip axis-aligned boxes only.
  b.add(item.corners, uv, item.colour);
}

bool UiRenderer::right_to_left(const std::u32string& text) {
  // The first letter in one of these ranges decides; digits, spaces and punctuation are passed
  // over, and a text of those alone counts as left to right.
  for (char32_t c : text) {
    const bool rtl = (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
                     (c >= 0xFE70 && c <= 0xFEFF);
    if (rtl) return true;
    const bool ltr =
        (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= 0x00C0 && c < 0x0590);
    if (ltr) return false;
  }
  return false;
}

std::vector<UiRenderer::Line> UiRenderer::break_lines(const UiDrawItem& item, Font& font) {
  // Must pick the same rounded size as add_text(), or lines would be measured with other glyphs
  // than those drawn. Size 0.3 rounds to 0 and is raised to 1.
  FontAtlas& atlas = font.atlas(std::max(1, static_cast<int>(std::lround(item.font_size))));
  const float max_width = bounds_of(item.corners).width;
  std::vector<Line> lines;
  std::u32string all = utf8::decode(item.text);
  size_t start = 0;
  // The equal case gives a text ending in '\n' its last, empty line, and an empty text its one
  // line; add_text() relies on there being at least one.
  while (start <= all.size()) {
    size_t end = all.find(U'\n', start);
    std::u32string para =
        all.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start);
    if (!item.wrap || line_width(para, atlas) <= max_width) {
      lines.push_back({para, line_width(para, atlas)});
    } else {
      // Right-to-left text arrives in visual order, its first word at the right end: it breaks
      // from that end, so its first line is the top one. The paragraph is broken reversed and
      // each line turned back.
      const bool rtl = right_to_left(para);
      // Visual "C B A", read from A, becomes "A B C"; if two words fit, the lines are "A B" and
      // "C", turned back into "B A" and "C". Reversing leaves the summed widths unchanged.
      if (rtl) std::reverse(para.begin(), para.end());
      const size_t first_line = lines.size();
      std::u32string current;
      float current_w = 0;
      size_t i = 0;
      while (i < para.size()) {
        size_t word_end = para.find(U' ', i);
        if (word_end == std::u32string::npos) word_end = para.size();
        std::u32string word = para.substr(i, word_end - i);
        float word_w = line_width(word, atlas);
        float space_w = current.empty() ? 0 : atlas.glyph(U' ').advance;
        // With 60 used, a space of 5 and a word of 40, a width of 100 is exceeded and the word
        // starts a new line. The space at the break is dropped.
        if (!current.empty() && current_w + space_w + word_w > max_width) {
          lines.push_back({current, current_w});
          current.clear();
          current_w = 0;
          space_w = 0;
        }
        if (word_w > max_width) {
          // A word wider than the box goes letter by letter.
          for (char32_t c : word) {
            float cw = atlas.glyph(c).advance;
            // An empty line takes its letter even when the box is narrower than it, so no empty
            // lines are added. The last piece stays in current, and the next word may join it.
            if (!current.empty() && current_w + cw > max_width) {
              lines.push_back({current, current_w});
              current.clear();
              current_w = 0;
            }
            current.push_back(c);
            current_w += cw;
          }
        } else {
          if (!current.empty()) {
            current.push_back(U' ');
            current_w += space_w;
          }
          current += word;
          current_w += word_w;
        }
        i = word_end + 1;
      }
      lines.push_back({current, current_w});
      // Starts at first_line, so the lines of earlier paragraphs are not turned.
      if (rtl)
        for (size_t k = first_line; k < lines.size(); ++k)
          std::reverse(lines[k].text.begin(), lines[k].text.end());
    }
    if (end == std::u32string::npos) break;
    start = end + 1;
  }
  return lines;
}

void UiRenderer::add_text(const UiDrawItem& item) {
  std::shared_ptr<Font> f = font(item.font);
  if (!f) return;
  FontAtlas& atlas = f->atlas(std::max(1, static_cast<int>(std::lround(item.font_size))));
  std::vector<Line> lines = break_lines(item, *f);
  Rect box = bounds_of(item.corners);
  const float line_h = atlas.line_height() * item.line_spacing;
  // Full line steps lie between baselines only: ascender 12, descender -4, step 20 and three lines
  // give 16 + 40 = 56.
  const float block_h =
      atlas.ascender() - atlas.descender() + line_h * static_cast<float>(lines.size() - 1);
  // Anchor 5 gives row 1 and column 2: middle right.
  int anchor = static_cast<int>(item.alignment);
  int row = anchor / 3,
      column = anchor % 3;  // rows: upper, middle, lower; columns: left, centre, right
  // The top edge of the block, with y growing upwards. In a box from 0 to 100, a block of 56
  // starts at 78 when centred and at 56 when at the bottom.
  float top = row == 0   ? box.y_max()
              : row == 1 ? box.y + (box.height + block_h) / 2
                         : box.y + block_h;

  Batch& b = batch_for(atlas.texture());
  // The flag covers the whole batch, so all quads put into it must have uv in atlas pixels.
  b.uv_in_pixels = true;
  int remaining = item.caret;  // code points before the caret, counted down through the lines
  Rect caret{};
  bool caret_placed = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    // Baseline and pen start are rounded to whole pixels, so centring does not place a line at
    // half a pixel.
    float baseline = std::round(top - atlas.ascender() - line_h * static_cast<float>(i));
    float pen = column == 0   ? box.x
                : column == 1 ? box.x + (box.width - line.width) / 2
                              : box.x_max() - line.width;
    pen = std::round(pen);
    for (char32_t c : line.text) {
      // A caret of -1 starts below zero and only falls, so it never matches.
      if (remaining == 0 && !caret_placed) {
        caret = {pen, baseline + atlas.descender(), std::max(1.0f, std::round(item.font_size / 16)),
                 atlas.ascender() - atlas.descender()};
        caret_placed = true;
      }
      --remaining;
      const Glyph& g = atlas.glyph(c);
      if (g.width > 0 && g.height > 0) {
        // The baseline plus bearing_y is the glyph's top: baseline 100, bearing 10 and height 12
        // give a quad from 98 to 110.
        Rect quad{pen + g.bearing_x, baseline + g.bearing_y - g.height, static_cast<float>(g.width),
                  static_cast<float>(g.height)};
        Rect uv{static_cast<float>(g.x), static_cast<float>(g.y), static_cast<float>(g.width),
                static_cast<float>(g.height)};
        if (!item.clipped || clip_quad(quad, uv, item.clip)) {
          b.add(Batch::corners_of(quad), uv, item.colour);
        }
      }
      // Advances for blank and clipped glyphs too, so the ones after them keep their places.
      pen += g.advance;
    }
    // The loop above places a caret only before a glyph. In a single line "abc", caret 3 reaches
    // zero after the last one and is placed here.
    if (remaining == 0 && !caret_placed && i + 1 == lines.size()) {
      caret = {pen, baseline + atlas.descender(), std::max(1.0f, std::round(item.font_size / 16)),
               atlas.ascender() - atlas.descender()};
      caret_placed = true;
    }
  }
  if (caret_placed) {
    // Copied from the text item to keep its colour and clip. Added after the glyph loop, because
    // add_quad() may grow the batches and leave b dangling.
    UiDrawItem bar = item;
    bar.kind = UiDrawItem::Kind::Quad;
    bar.sprite = nullptr;
    bar.preserve_aspect = false;
    bar.corners = Batch::corners_of(caret);
    add_quad(bar);
  }
}

void UiRenderer::render(int width, int height) {
  UiDrawList list;
  for (Canvas* c : Canvas::all())
    c->collect(list);
  draw(list, width, height);
}

void UiRenderer::draw(const UiDrawList& list, int width, int height) {
  batches_.clear();
  for (const UiDrawItem& item : list.items) {
    // Skipped before batching, so an invisible item neither costs a text layout nor splits a run.
    if (item.colour.a <= 0) continue;
    if (item.kind == UiDrawItem::Kind::Text)
      add_text(item);
    else
      add_quad(item);
  }
  flush(width, height);
}

void UiRenderer::flush(int width, int height) {
  // Reset ahead of the early returns, so a frame with nothing to draw reports 0.
  draw_calls_ = 0;
  if (batches_.empty() || width <= 0 || height <= 0) return;
  static std::shared_ptr<Shader> shader = Shader::find("ui");
  if (!shader) return;  // logged by the shader loader
  Device& device = Device::current();
  PassDesc pass;
  pass.width = width;
  pass.height = height;
  // Maps screen pixels straight to clip space with the origin at the bottom left: at width 1920, x
  // 960 lands in the middle. There is no camera, so view_projection is the same matrix.
  pass.frame.projection =
      Mat4::orthographic(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1);
  pass.frame.view_projection = pass.frame.projection;
  pass.frame.screen = {static_cast<float>(width), static_cast<float>(height), 1 + 1.0f / width,
                       1 + 1.0f / height};
  device.begin_pass(pass);
  // Batch i uses mesh i in each frame; the pool grows to the largest batch count met.
  while (meshes_.size() < batches_.size())
    meshes_.push_back(std::make_shared<Mesh>("ui batch"));
  for (size_t i = 0; i < batches_.size(); ++i) {
    Batch& b = batches_[i];
    if (b.vertices.empty()) continue;
    if (b.uv_in_pixels && b.texture) {
      float w = static_cast<float>(std::max(1, b.texture->width()));
      float h = static_cast<float>(std::max(1, b.texture->height()));
      // Done only now, when all text is laid out and the atlas has its final size: pixel 64 is
      // 0.25 in an atlas 256 wide but 0.125 in one of 512.
      for (Vec2& uv : b.uv)
        uv = {uv.x / w, uv.y / h};
    }
    Mesh& mesh = *meshes_[i];
    // Moving empties the batch's arrays, so a batch can be submitted once; draw() builds new ones.
    mesh.set_vertices(std::move(b.vertices));
    mesh.set_uv(std::move(b.uv));
    mesh.set_colors(std::move(b.colours));
    mesh.set_triangles(std::move(b.triangles));
    auto& material = materials_[b.texture.get()];
    if (!material) {
      material = std::make_shared<Material>(shader);
      material->set_texture("_MainTex", b.texture);
    }
    DrawCall call;
    call.material = material.get();
    call.mesh = &mesh;
    call.blend = BlendMode::Alpha;
    // The interface leaves depth unwritten; what covers what comes from the order of the batches.
    call.zwrite = false;
    device.draw(call);
    ++draw_calls_;
  }
  device.end_pass();
}

}  // namespace qv::engine
