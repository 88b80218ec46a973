/*
 * Invokes the click listeners only while the button is interactable.
 */
#include "engine/ui/button.h"

namespace qv::engine {

void Button::on_pointer_click(const PointerEvent&) {
  if (is_interactable()) on_click.invoke();
}

}  // namespace qv::engine
