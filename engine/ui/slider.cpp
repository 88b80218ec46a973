/*
 * Turns a pointer position into a value and a value into anchors. Pointer calls go through
 * follow(), which finds the fraction along the track and hands it to set(); set() limits the
 * value, calls show() and then tells the listeners.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clone_map.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace qv::engine {

float Slider::normalized_value() const {
  // An empty range gives 0 instead of dividing by zero. A reversed one works: 7 between 10 and 0
  // gives 0.3.
  return max_value == min_value ? 0 : (value_ - min_value) / (max_value - min_value);
}

void Slider::set(float v, bool notify) {
  // std::clamp needs its bounds in order, and min_value may be the larger.
  float lo = std::min(min_value, max_value), hi = std::max(min_value, max_value);
  v = std::clamp(v, lo, hi);
  if (whole_numbers) v = std::round(v);
  if (v == value_) {
    // The range may have changed under the same value: 5 of 10 sits at 0.5, 5 of 20 at 0.25.
    show();
    return;
  }
  value_ = v;
  show();
  if (notify) on_value_changed.invoke(value_);
}

void Slider::follow(Vec2 p) {
  if (!is_interactable()) return;
  RectTransform* track = handle_rect ? handle_rect->parent_rect_transform() : nullptr;
  if (!track) track = object().get_component<RectTransform>();
  if (!track) return;
  Rect r = track->rect();
  // The track's left edge need not be at 0: with r.x -50 and width 100, local x 0 gives 0.5.
  float t = r.width > 0 ? (track->screen_to_local(p).x - r.x) / r.width : 0;
  set(min_value + std::clamp(t, 0.0f, 1.0f) * (max_value - min_value), true);
}

void Slider::on_pointer_down(const PointerEvent& e) {
  Selectable::on_pointer_down(e);
  follow(e.position);
}

void Slider::on_begin_drag(const PointerEvent& e) {
  follow(e.position);
}
void Slider::on_drag(const PointerEvent& e) {
  follow(e.position);
}

void Slider::start() {
  show();
}

void Slider::show() {
  float t = std::clamp(normalized_value(), 0.0f, 1.0f);
  if (fill_rect) {
    fill_rect->anchor_min.x = 0;
    fill_rect->anchor_max.x = t;
  }
  if (handle_rect) handle_rect->anchor_min.x = handle_rect->anchor_max.x = t;
}

void Slider::remap(const CloneMap& map) {
  Selectable::remap(map);
  fill_rect = map.map(fill_rect);
  handle_rect = map.map(handle_rect);
}

}  // namespace qv::engine
