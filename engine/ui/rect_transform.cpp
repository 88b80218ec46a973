/*
 * Works out an element's place by walking up its parents on each call; nothing is cached, so a
 * changed anchor or parent counts at the next query. rect() gives the size around the pivot,
 * local_to_canvas() places it, and local_to_screen() adds the canvas scale. The walk ends at an
 * object with a Canvas, whose rectangle starts at (0, 0), or where no ancestor has a
 * RectTransform.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/ui/canvas.h"

namespace qv::engine {

void RectTransform::stretch_to_parent() {
  anchor_min = {0, 0};
  anchor_max = {1, 1};
  size_delta = {};
  anchored_position = {};
}

RectTransform* RectTransform::parent_rect_transform() const {
  if (object().get_component<Canvas>()) return nullptr;
  for (Object* p = object().parent(); p; p = p->parent())
    if (auto* r = p->get_component<RectTransform>()) return r;
  return nullptr;
}

Canvas* RectTransform::canvas() const {
  return object().get_component_in_parent<Canvas>();
}

Rect RectTransform::parent_rect() const {
  if (RectTransform* p = parent_rect_transform()) return p->rect();
  Canvas* c = canvas();
  // Without a canvas the parent size is zero, so anchors add nothing and size_delta alone gives
  // the size.
  Vec2 s = c ? c->size() : Vec2{};
  return {0, 0, s.x, s.y};
}

Rect RectTransform::rect() const {
  if (Canvas* c = object().get_component<Canvas>()) {
    Vec2 s = c->size();
    return {0, 0, s.x, s.y};
  }
  Rect p = parent_rect();
  // Under a 1080 by 1920 parent, anchors (0, 1) and (1, 1) with size_delta (0, 120) give 1080 by
  // 120.
  Vec2 size{(anchor_max.x - anchor_min.x) * p.width + size_delta.x,
            (anchor_max.y - anchor_min.y) * p.height + size_delta.y};
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Mat4 RectTransform::local_to_canvas() const {
  if (object().get_component<Canvas>()) return Mat4::identity();
  Rect p = parent_rect();
  Vec2 lo{p.x + anchor_min.x * p.width, p.y + anchor_min.y * p.height};
  Vec2 hi{p.x + anchor_max.x * p.width, p.y + anchor_max.y * p.height};
  // The pivot also picks the point between the anchors: in that example a pivot of (0.5, 1) lands
  // at (540, 1920) on the canvas.
  Vec2 at =
      Vec2{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y} + anchored_position;
  const Transform& t = transform();
  Mat4 local = Mat4::trs({at.x, at.y, 0}, t.local_rotation(), t.local_scale());
  RectTransform* parent = parent_rect_transform();
  Mat4 above = parent ? parent->local_to_canvas() : Mat4::identity();
  // The element's own transform applies first, then those of its parents.
  return above * local;
}

Mat4 RectTransform::local_to_screen() const {
  Canvas* c = canvas();
  float s = c ? c->scale_factor() : 1.0f;
  return Mat4::scaling({s, s, 1}) * local_to_canvas();
}

std::array<Vec2, 4> RectTransform::screen_corners() const {
  Rect r = rect();
  Mat4 m = local_to_screen();
  auto at = [&](float x, float y) { return m.transform_point({x, y, 0}).xy(); };
  return {at(r.x, r.y), at(r.x, r.y_max()), at(r.x_max(), r.y_max()), at(r.x_max(), r.y)};
}

Rect RectTransform::screen_rect() const {
  auto c = screen_corners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  // Rotation can make any corner the outermost, so all four are compared.
  for (Vec2 p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::screen_to_local(Vec2 p) const {
  return local_to_screen().inverse().transform_point({p.x, p.y, 0}).xy();
}

bool RectTransform::contains_screen_point(Vec2 p) const {
  Rect r = rect();
  // Testing in local space keeps the check exact for rotated elements; points on the edges count
  // as inside.
  Vec2 l = screen_to_local(p);
  return l.x >= r.x && l.x <= r.x_max() && l.y >= r.y && l.y <= r.y_max();
}

}  // namespace qv::engine
