// The pointer events an interface element can answer. A component takes an event by deriving from
// its handler; the event system gives each event to the nearest object, from the element hit up
// through its parents, that has a component taking it.
#pragma once

#include "engine/core/vec.h"

namespace qv::engine {

class Object;

struct PointerEvent {
  Vec2 position{};        // screen pixels, bottom-left origin
  Vec2 press_position{};  // where the press began
  Vec2 delta{};           // movement since the last frame
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void on_pointer_down(const PointerEvent& e) = 0;
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void on_pointer_up(const PointerEvent& e) = 0;
};

class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void on_pointer_click(const PointerEvent& e) = 0;
};

class PointerHoverHandler {
 public:
  virtual ~PointerHoverHandler() = default;
  virtual void on_pointer_enter(const PointerEvent& e) = 0;
  virtual void on_pointer_exit(const PointerEvent& e) = 0;
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void on_begin_drag(const PointerEvent& e) = 0;
  virtual void on_drag(const PointerEvent& e) = 0;
  virtual void on_end_drag(const PointerEvent& e) = 0;
};

}  // namespace qv::engine
