// Interface rectangles: where an element of a canvas lies, relative to its parent's rectangle.
//
// The anchors (fractions of the parent's rectangle) fix the corners the element follows; size_delta
// adds to the span between them; the pivot (a fraction of the element's own size) sits at the
// anchored point plus anchored_position. The object's Transform adds its local scale and rotation
// about the pivot. Units are canvas units; Canvas::scale_factor() pixels each.
//
//   auto* r = o->add_component<RectTransform>();
//   r->anchor_min = {0, 1}; r->anchor_max = {1, 1};   // stretched along the parent's top edge
//   r->pivot = {0.5f, 1}; r->size_delta = {0, 120};     // 120 units tall
//   Rect px = r->screen_rect();                         // where it is on screen, in pixels
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/mat4.h"
#include "engine/core/vec.h"
#include "engine/render/color.h"

namespace qv::engine {

class Canvas;

class RectTransform : public Cloneable<RectTransform> {
 public:
  Vec2 anchor_min{0.5f, 0.5f};
  Vec2 anchor_max{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 size_delta{100, 100};
  Vec2 anchored_position{};

  // Fills the parent: anchors at its corners, no size delta, no offset.
  void stretch_to_parent();

  // The element's rectangle in its own space (origin at the pivot), canvas units.
  Rect rect() const;
  Vec2 size() const { return rect().size(); }
  // The rectangle of the nearest ancestor element, or of the canvas itself.
  Rect parent_rect() const;
  RectTransform* parent_rect_transform() const;
  Canvas* canvas() const;

  Mat4 local_to_canvas() const;
  Mat4 local_to_screen() const;
  // Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec2, 4> screen_corners() const;
  // The axis-aligned box around the corners, in screen pixels.
  Rect screen_rect() const;
  bool contains_screen_point(Vec2 p) const;
  Vec2 screen_to_local(Vec2 p) const;
};

}  // namespace qv::engine
