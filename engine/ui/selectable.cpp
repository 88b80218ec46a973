/*
 * Keeps the flags that pointer and selection callbacks set and turns them into one look. The
 * callbacks only record; late_update() asks state() for the winner and writes its tint or sprite
 * to target_graphic. awake() has to run first, since it saves the sprite that the normal state
 * goes back to.
 */
#include "engine/ui/selectable.h"

#include "engine/core/clone_map.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace qv::engine {

// Leaves out the three flags and normal_sprite_, so a copy starts unpressed and saves its own
// sprite in awake().
Selectable::Selectable(const Selectable& other)
    : Component(other),
      PointerDownHandler(other),
      PointerUpHandler(other),
      PointerHoverHandler(other),
      interactable(other.interactable),
      transition(other.transition),
      target_graphic(other.target_graphic),
      colors(other.colors),
      sprites(other.sprites) {}

bool Selectable::is_interactable() const {
  if (!interactable) return false;
  // Starts at this object itself, so a group beside the widget counts too; one enabled group that
  // is not interactable settles it, whatever the others say.
  for (const Object* o = &object(); o; o = o->parent())
    if (auto* g = o->get_component<CanvasGroup>();
        g && g->is_active_and_enabled() && !g->interactable)
      return false;
  return true;
}

Selectable::State Selectable::state() const {
  if (!is_interactable()) return State::Disabled;
  // The order is the priority: a widget both pressed and hovered shows as Pressed.
  if (pressed_) return State::Pressed;
  if (selected_) return State::Selected;
  if (hovered_) return State::Highlighted;
  return State::Normal;
}

void Selectable::on_pointer_down(const PointerEvent&) {
  pressed_ = true;
}
void Selectable::on_pointer_up(const PointerEvent&) {
  pressed_ = false;
}
void Selectable::on_pointer_enter(const PointerEvent&) {
  hovered_ = true;
}
void Selectable::on_pointer_exit(const PointerEvent&) {
  hovered_ = false;
}

void Selectable::awake() {
  if (auto* image = dynamic_cast<Image*>(target_graphic)) normal_sprite_ = image->sprite;
}

void Selectable::late_update() {
  if (!target_graphic) return;
  State s = state();
  switch (transition) {
    case Transition::None:
      break;
    case Transition::ColorTint: {
      // Indexed by State, so the order must match the enum: Pressed is 2 and picks colors.pressed.
      const Color* c[] = {&colors.normal, &colors.highlighted, &colors.pressed, &colors.selected,
                          &colors.disabled};
      target_graphic->tint = *c[static_cast<int>(s)];
      break;
    }
    case Transition::SpriteSwap:
      if (auto* image = dynamic_cast<Image*>(target_graphic)) {
        const Sprite* swap[] = {normal_sprite_, sprites.highlighted, sprites.pressed,
                                sprites.selected, sprites.disabled};
        const Sprite* chosen = swap[static_cast<int>(s)];
        // A state with no sprite of its own shows the normal one.
        image->sprite = chosen ? chosen : normal_sprite_;
      }
      break;
  }
}

void Selectable::remap(const CloneMap& map) {
  target_graphic = map.map(target_graphic);
}

}  // namespace qv::engine
