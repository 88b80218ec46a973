// Draws the interface: every enabled canvas in order, over what the cameras drew, in screen
// pixels. Quads and glyphs are clipped to their masks on the CPU and merged into one draw per run
// of the same texture. An image under a negative scale shows its sprite mirrored.
//
// Text is laid out in its element's rectangle (the axis-aligned box of its corners): lines split at
// '\n' and, with wrap on, at spaces where a line would run out of width (a word wider than the box
// is split between letters); the block is placed by its anchor, each line aligned by the anchor's
// left, centre or right. Arabic arrives shaped and in visual order, so it lays out left to right
// like any other text; only a wrapped right-to-left paragraph breaks from its right end, so that
// its first words make the top line.
//
//   UiRenderer ui;
//   world.set_render_hook([&] { scenes.render_frame(); ui.render(width, height); });
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/color.h"
#include "engine/ui/ui_draw_list.h"

namespace qv::engine {

class Font;
class Material;
class Mesh;
class Texture;

class UiRenderer {
 public:
  UiRenderer();
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Collects and draws every enabled canvas.
  void render(int width, int height);
  void draw(const UiDrawList& list, int width, int height);
  int draw_calls_last_frame() const { return draw_calls_; }

  // The lines a text item breaks into, each with its width in pixels (for tests and layout).
  struct Line {
    std::u32string text;
    float width = 0;
  };
  static std::vector<Line> break_lines(const UiDrawItem& item, Font& font);
  // True when the text's first letter of a strong direction belongs to a right-to-left script
  // (Hebrew, Arabic and their presentation forms).
  static bool right_to_left(const std::u32string& text);

 private:
  struct Batch;
  void add_quad(const UiDrawItem& item);
  void add_text(const UiDrawItem& item);
  Batch& batch_for(const std::shared_ptr<Texture>& texture);
  void flush(int width, int height);
  std::shared_ptr<Font> font(const std::string& path);

  std::vector<Batch> batches_;
  std::vector<std::shared_ptr<Mesh>> meshes_;
  std::map<const Texture*, std::shared_ptr<Material>> materials_;
  std::map<std::string, std::shared_ptr<Font>> fonts_;
  int draw_calls_ = 0;
};

}  // namespace qv::engine
