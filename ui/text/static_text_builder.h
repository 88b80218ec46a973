// StaticTextBuilder: lays a row of text meshes side by side (the clock's time, date and
// percentage displays, several windows). Each text has its own child object "Text1"; widths come
// from the meshes' bounds, so proportional fonts line up.
//
// UpdateTexts() with as many texts as the row has only rewrites texts and positions; a different
// number rebuilds the row's children. The alignment's padding computed in one call moves the row
// in the next. A call made from the same texts, margins, sizes, place and world scale as the
// last, once its padding has settled, changes nothing and returns at once, so a row can be fed
// every frame.
//
//   auto* row = object->add_component<StaticTextBuilder>();
//   row->alignment = StaticTextBuilder::Alignment::right;
//   row->UpdateTexts({1, 1, 1}, {"12", ":", "05"});   // each frame
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/mat4.h"
#include "engine/core/vec.h"

namespace qv {

class StaticTextBuilder : public engine::Cloneable<StaticTextBuilder> {
 public:
  enum class Alignment { middle = 0, left = 1, right = 2 };

  std::vector<std::string> patched_string;
  int FontResolution = 70;
  float FontSize = 1;
  Alignment alignment = Alignment::middle;
  engine::Vec2 offset{};
  float padding_offset = 0;
  float BuildTotalWith = 0;
  bool IsUI = false;
  float prev_BuildTotalWith = 0;

  static constexpr const char* kFont = "Fonts/AL-Mohanad";

  // `margins[i]` scales the width of text i in interface rows; a missing margin counts as 1.
  void UpdateTexts(const std::vector<float>& margins, const std::vector<std::string>& texts);
  void OnNewTextAdded();
  void SetActive(bool active);

  // The row's text objects, in order (those already marked for destruction left out).
  std::vector<engine::Object*> TextObjects() const;

 private:
  float CharacterSize() const { return FontSize * 3.1f / static_cast<float>(FontResolution); }

  // What the last layout was made from besides the texts (kept in patched_string). The texts'
  // widths come from their world bounds, so the row's world turn and scale count too.
  struct Layout {
    std::vector<float> margins;
    engine::Vec3 own{};
    engine::Vec2 offset{};
    float padding = 0;
    int font_resolution = 0;
    float character_size = 0;
    float view_unit = 0;
    float world[3][3] = {};
    Alignment alignment = Alignment::middle;
    int children = -1;
  };
  // Whether the row's layout would come out of `margins` and `texts` unchanged.
  bool same_layout(const std::vector<float>& margins, const std::vector<std::string>& texts) const;
  // The current inputs of the layout (margins aside).
  Layout current_layout() const;

  Layout laid_out_;
  // The last layout's padding was the one it left, so the same inputs give the same places.
  bool settled_ = false;
};

}  // namespace qv
