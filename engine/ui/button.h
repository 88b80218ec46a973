// A button: clicked once per press and release inside it, while interactable.
//
//   auto* b = o->add_component<Button>();
//   b->target_graphic = o->get_component<Image>();
//   b->on_click.add([] { ... });
#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace qv::engine {

class Button : public Cloneable<Button, Selectable>, public PointerClickHandler {
 public:
  // Listeners are copied with the button when a tree is cloned, as they are.
  UiEvent<> on_click;

  void on_pointer_click(const PointerEvent& e) override;
};

}  // namespace qv::engine
