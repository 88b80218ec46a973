/*
 * Once a frame, finds the graphic under the pointer and turns the pointer's state into hover,
 * press, drag, release and click calls on components. update() keeps that order, with release
 * last, so a press and a release seen in one frame are both delivered. press() stores the objects
 * that later frames send to, and release() forgets them. Only the instance in current_ does this
 * work; the selection and pointer queries read its state and give null or false when there is
 * none.
 */
#include "engine/ui/event_system.h"

#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace qv::engine {

EventSystem* EventSystem::current_ = nullptr;

namespace {

// The nearest object from `o` up that has a component of handler type H.
template <class H>
Object* handler_of(Object* o) {
  // Disabled components are passed over, so the search goes on to the parents instead of stopping
  // at a handler that would not answer.
  for (; o; o = o->parent())
    for (auto& c : o->components())
      if (c->is_active_and_enabled() && dynamic_cast<H*>(c.get())) return o;
  return nullptr;
}

template <class H, class F>
void send(Object* o, F&& f) {
  if (!o) return;
  for (auto& c : o->components())
    if (auto* h = dynamic_cast<H*>(c.get()); h && c->is_active_and_enabled()) {
      // One component per object gets the event. Returning straight after the call also keeps the
      // loop off the component list, which the handler may have changed.
      f(*h);
      return;
    }
}

Object* selectable_of(Object* o) {
  for (; o; o = o->parent())
    if (auto* s = o->get_component<Selectable>(); s && s->is_active_and_enabled()) return o;
  return nullptr;
}

}  // namespace

void EventSystem::awake() {
  // The first instance to wake keeps the role; update() returns at once in a later one.
  if (!current_) current_ = this;
}

void EventSystem::on_destroy() {
  if (current_ == this) current_ = nullptr;
}

Object* EventSystem::current_selected() {
  return current_ ? current_->selected_.get() : nullptr;
}

void EventSystem::set_selected(Object* object) {
  // Changes the reference without calling on_select() or on_deselect(), unlike press().
  if (current_) current_->selected_ = object;
}

bool EventSystem::pointer_over_ui() {
  return current_ && current_->over_ui_;
}

bool EventSystem::pointer_captured() {
  return current_ && current_->captured_;
}

Graphic* EventSystem::raycast(Vec2 p) {
  // No early exit: the visit runs in drawing order, so the last match is the topmost.
  Graphic* hit = nullptr;
  for (Canvas* canvas : Canvas::all())
    canvas->visit([&](const Graphic& g, const UiContext& context) {
      if (!g.raycast_target || !context.blocks_raycasts) return;
      if (context.clipped && !context.clip.contains(p)) return;
      RectTransform* r = g.rect_transform();
      if (r && r->contains_screen_point(p)) hit = const_cast<Graphic*>(&g);
    });
  return hit;
}

void EventSystem::update() {
  if (current_ != this) return;
  // A press on the interface stays captured through the frame of its release.
  if (!Input::pointer_held() && !Input::pointer_up()) captured_ = false;
  Vec2 at = Input::pointer_position();
  // Taken before the position is overwritten, or the movement would be zero.
  event_.delta = at - event_.position;
  event_.position = at;
  Graphic* hit = raycast(at);
  over_ui_ = hit != nullptr;
  hover(hit ? &hit->object() : nullptr, at);

  if (Input::pointer_down()) {
    event_.press_position = at;
    // The jump to the place of the press is not a movement.
    event_.delta = {};
    press(hit);
  }
  if (Input::pointer_held() && !Input::pointer_down() && captured_) {
    Object* dragged = dragged_.get();
    // With the default threshold of 10, a press at (100, 100) becomes a drag at (106, 108),
    // exactly 10 pixels away.
    if (!dragging_ && dragged && distance(at, event_.press_position) >= drag_threshold) {
      dragging_ = true;
      // A press held by another object than the dragged one ends without a click.
      if (Object* pressed = pressed_.get(); pressed && pressed != dragged)
        send<PointerUpHandler>(pressed, [&](auto& h) { h.on_pointer_up(event_); });
      // An object that takes both the press and the drag keeps its pointer-up and any pending
      // click for the release.
      if (pressed_.get() != dragged) {
        pressed_ = nullptr;
        clickable_ = nullptr;
      }
      send<DragHandler>(dragged, [&](auto& h) { h.on_begin_drag(event_); });
    }
    // The frame that begins the drag also sends its first on_drag().
    if (dragging_ && dragged) send<DragHandler>(dragged, [&](auto& h) { h.on_drag(event_); });
  }
  if (Input::pointer_up()) release(at);
}

void EventSystem::press(Graphic* hit) {
  Object* target = hit ? &hit->object() : nullptr;
  captured_ = target != nullptr;
  Object* down = handler_of<PointerDownHandler>(target);
  Object* click = handler_of<PointerClickHandler>(target);
  // An object that takes clicks but not pointer-down still counts as pressed, so a drag on that
  // same object does not cost it the click.
  pressed_ = down ? down : click;
  clickable_ = click;
  dragged_ = handler_of<DragHandler>(target);
  dragging_ = false;
  Object* selectable = selectable_of(target);
  Object* previous = selected_.get();
  // Stored before the callbacks, so they already see the new selection. The old selectable is told
  // first, which lets an input field end its edit before another gains focus; pressing the
  // selected object again calls neither.
  selected_ = selectable;
  if (previous && previous != selectable)
    if (auto* s = previous->get_component<Selectable>()) s->on_deselect();
  if (selectable && selectable != previous)
    if (auto* s = selectable->get_component<Selectable>()) s->on_select();
  send<PointerDownHandler>(down, [&](auto& h) { h.on_pointer_down(event_); });
}

void EventSystem::release(Vec2 at) {
  if (Object* pressed = pressed_.get())
    send<PointerUpHandler>(pressed, [&](auto& h) { h.on_pointer_up(event_); });
  if (Object* click = clickable_.get()) {
    // Cast again, since the pointer-up handler may have moved or hidden elements.
    Graphic* hit = raycast(at);
    Object* over = handler_of<PointerClickHandler>(hit ? &hit->object() : nullptr);
    if (over == click)
      send<PointerClickHandler>(click, [&](auto& h) { h.on_pointer_click(event_); });
  }
  if (dragging_)
    if (Object* dragged = dragged_.get())
      send<DragHandler>(dragged, [&](auto& h) { h.on_end_drag(event_); });
  pressed_ = nullptr;
  clickable_ = nullptr;
  dragged_ = nullptr;
  dragging_ = false;
}

void EventSystem::hover(Object* hit, Vec2) {
  Object* now = handler_of<PointerHoverHandler>(hit);
  Object* before = hovered_.get();
  // Handlers are compared, not graphics: moving between two children of one handler sends nothing.
  if (now == before) return;
  send<PointerHoverHandler>(before, [&](auto& h) { h.on_pointer_exit(event_); });
  send<PointerHoverHandler>(now, [&](auto& h) { h.on_pointer_enter(event_); });
  hovered_ = now;
}

}  // namespace qv::engine
