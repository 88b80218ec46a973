// A scroll view: dragging moves its content up and down inside the viewport, and a flick keeps it
// moving, slowing by deceleration_rate per second, until it stops or meets an end. The content
// never leaves the viewport's span: its top stays at the viewport's top while it is shorter, and no
// gap opens at either end while it is taller. The mouse wheel scrolls too. Put a Mask on the
// viewport to clip the content.
//
//   scroll->content = list->get_component<RectTransform>();
//   scroll->viewport = viewport->get_component<RectTransform>();
#pragma once

#include "engine/core/component.h"
#include "engine/core/vec.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_event.h"

namespace qv::engine {

class RectTransform;

class ScrollRect : public Cloneable<ScrollRect>, public DragHandler {
 public:
  RectTransform* content = nullptr;
  RectTransform* viewport = nullptr;  // none: the scroll view's own rectangle
  bool inertia = true;
  float deceleration_rate = 0.135f;  // the share of the speed left after one second
  float scroll_sensitivity = 30;     // canvas units per wheel step
  UiEvent<float> on_value_changed;   // the vertical normalised position

  float velocity() const { return velocity_; }
  bool dragging() const { return dragging_; }
  // 1 at the top, 0 at the bottom.
  float vertical_normalized_position() const;
  void set_vertical_normalized_position(float value);

  void on_begin_drag(const PointerEvent& e) override;
  void on_drag(const PointerEvent& e) override;
  void on_end_drag(const PointerEvent& e) override;

 protected:
  void late_update() override;
  void remap(const CloneMap& map) override;

 private:
  RectTransform* view() const;
  float canvas_units(float pixels) const;
  // How far the content may move down (positive) or up (negative) before an end is reached.
  float overshoot() const;
  float scrollable_height() const;
  void move_by(float dy);

  float velocity_ = 0;  // canvas units per second, positive = content moving up
  bool dragging_ = false;
  float last_drag_y_ = 0;
  float drag_moved_ = 0;
};

}  // namespace qv::engine
