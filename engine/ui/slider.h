// A horizontal slider: pressed or dragged, its value follows the pointer across its track, from
// min_value at the left to max_value at the right; the fill and the handle show the value.
//
//   slider->min_value = 0; slider->max_value = 10; slider->whole_numbers = true;
//   slider->on_value_changed.add([](float v) { ... });
#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace qv::engine {

class RectTransform;

class Slider : public Cloneable<Slider, Selectable>, public DragHandler {
 public:
  float min_value = 0;
  float max_value = 1;
  bool whole_numbers = false;
  RectTransform* fill_rect = nullptr;    // stretched from the left to the value
  RectTransform* handle_rect = nullptr;  // anchored at the value; its parent is the track
  UiEvent<float> on_value_changed;

  float value() const { return value_; }
  void set_value(float v) { set(v, true); }
  void set_value_without_notify(float v) { set(v, false); }
  float normalized_value() const;

  void on_pointer_down(const PointerEvent& e) override;
  void on_begin_drag(const PointerEvent& e) override;
  void on_drag(const PointerEvent& e) override;
  void on_end_drag(const PointerEvent&) override {}

 protected:
  void start() override;
  void remap(const CloneMap& map) override;

 private:
  void set(float v, bool notify);
  void follow(Vec2 screen_point);
  void show();
  float value_ = 0;
};

}  // namespace qv::engine
