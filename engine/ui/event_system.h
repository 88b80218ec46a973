// The event system: routes the primary pointer to the topmost element of the interface that takes
// it, before anything in the world sees it, and keeps the current selection.
//
// Each frame (in its update; make it the first object of a scene so it runs before the world's
// components) it finds the element under the pointer: the last drawn enabled graphic that is a
// raycast target, inside its masks, under canvas groups that block raycasts. A press goes to the
// nearest handler up from that element and makes the nearest selectable the current selection (a
// press on nothing clears it); a release goes to the same handler, and a click follows when the
// release is still over the pressed clickable. Moving more than drag_threshold pixels while pressed
// starts a drag on the nearest drag handler; a press then handed to a different object is released
// and loses its click, so a button inside a scroll view scrolls instead of clicking.
//
//   if (EventSystem::pointer_over_ui() || EventSystem::pointer_captured()) return;  // map input
//   auto* pressed = EventSystem::current_selected();
#pragma once

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/ui/pointer_handlers.h"

namespace qv::engine {

class Graphic;

class EventSystem : public Cloneable<EventSystem> {
 public:
  float drag_threshold = 10;  // pixels

  static EventSystem* current() { return current_; }
  // The object last pressed that is selectable, or none.
  static Object* current_selected();
  static void set_selected(Object* object);
  // The pointer is over an interface element that takes it.
  static bool pointer_over_ui();
  // A press that began on the interface is still held.
  static bool pointer_captured();

  // The topmost element at a screen point, or none.
  static Graphic* raycast(Vec2 screen_point);

 protected:
  void awake() override;
  void on_destroy() override;
  void update() override;

 private:
  // `hit`: the element under the pointer this frame.
  void press(Graphic* hit);
  void release(Vec2 at);
  void hover(Object* hit, Vec2 at);

  static EventSystem* current_;
  ObjectRef selected_;
  ObjectRef hovered_;
  ObjectRef pressed_;    // received the pointer-down
  ObjectRef clickable_;  // takes the click if the release stays over it
  ObjectRef dragged_;
  bool dragging_ = false;
  bool captured_ = false;
  bool over_ui_ = false;
  PointerEvent event_;
};

}  // namespace qv::engine
