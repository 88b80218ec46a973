#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/clone_map.h"
#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace qv::engine {
namespace {

// The vertical span of `r` in the space of `in`, canvas units.
void span_in(const RectTransform& r, const RectTransform& in, float& lo, float& hi) {
  Rect own = r.rect();
  Mat4 m = in.local_to_canvas().inverse() * r.local_to_canvas();
  float a = m.transform_point({own.x, own.y, 0}).y;
  float b = m.transform_point({own.x, own.y_max(), 0}).y;
  lo = std::min(a, b);
  hi = std::max(a, b);
}

}  // namespace

RectTransform* ScrollRect::view() const {
  return viewport ? viewport : object().get_component<RectTransform>();
}

float ScrollRect::canvas_units(float pixels) const {
  Canvas* c = object().get_component_in_parent<Canvas>();
  float s = c ? c->scale_factor() : 1.0f;
  return s > 0 ? pixels / s : pixels;
}

float ScrollRect::scrollable_height() const {
  RectTransform* v = view();
  if (!content || !v) return 0;
  return std::max(0.0f, content->rect().height - v->rect().height);
}

float ScrollRect::overshoot() const {
  RectTransform* v = view();
  if (!content || !v) return 0;
  float clo, chi, vlo, vhi;
  span_in(*content, *v, clo, chi);
  Rect vr = v->rect();
  vlo = vr.y, vhi = vr.y_max();
  if (chi - clo <= vhi - vlo) return vhi - chi;  // shorter: its top at the viewport's top
  if (chi < vhi) return vhi - chi;               // a gap at the top: move up
  if (clo > vlo) return vlo - clo;               // a gap at the bottom: move down
  return 0;
}

void ScrollRect::move_by(float dy) {
  if (!content || dy == 0) return;
  content->anchored_position.y += dy;
  float fix = overshoot();
  if (fix != 0) {
    content->anchored_position.y += fix;
    if (!dragging_) velocity_ = 0;
  }
  on_value_changed.invoke(vertical_normalized_position());
}

float ScrollRect::vertical_normalized_position() const {
  RectTransform* v = view();
  float h = scrollable_height();
  if (!content || !v || h <= 0) return 1;
  float clo, chi;
  span_in(*content, *v, clo, chi);
  float scrolled = chi - v->rect().y_max();  // 0 at the top, h at the bottom
  return std::clamp(1 - scrolled / h, 0.0f, 1.0f);
}

void ScrollRect::set_vertical_normalized_position(float value) {
  RectTransform* v = view();
  float h = scrollable_height();
  if (!content || !v || h <= 0) return;
  float clo, chi;
  span_in(*content, *v, clo, chi);
  float want = (1 - std::clamp(value, 0.0f, 1.0f)) * h;
  float have = chi - v->rect().y_max();
  velocity_ = 0;
  move_by(want - have);
}

void ScrollRect::on_begin_drag(const PointerEvent& e) {
  dragging_ = true;
  velocity_ = 0;
  // From the press on, so the content stays under the finger past the drag threshold too.
  last_drag_y_ = e.press_position.y;
}

void ScrollRect::on_drag(const PointerEvent& e) {
  float dy = canvas_units(e.position.y - last_drag_y_);
  last_drag_y_ = e.position.y;
  drag_moved_ += dy;
  move_by(dy);
}

void ScrollRect::on_end_drag(const PointerEvent&) {
  dragging_ = false;
}

void ScrollRect::late_update() {
  float dt = Time::unscaled_delta_time();
  if (dragging_) {
    // The speed of the last frames, smoothed, becomes the flick when the finger lifts.
    if (dt > 0) velocity_ += (drag_moved_ / dt - velocity_) * std::min(1.0f, dt * 10);
    drag_moved_ = 0;
    return;
  }
  drag_moved_ = 0;
  if (Input::scroll().y != 0 && view() &&
      view()->contains_screen_point(Input::pointer_position())) {
    velocity_ = 0;
    move_by(-Input::scroll().y * scroll_sensitivity);
  }
  if (!inertia || velocity_ == 0 || dt <= 0) return;
  velocity_ *= std::pow(deceleration_rate, dt);
  if (std::fabs(velocity_) < 1) {
    velocity_ = 0;
    return;
  }
  move_by(velocity_ * dt);
}

void ScrollRect::remap(const CloneMap& map) {
  content = map.map(content);
  viewport = map.map(viewport);
}

}  // namespace qv::engine
