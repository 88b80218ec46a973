/*
 * Sets a widget's pressed and released scale from the one saved at start, so repeated presses
 * cannot compound.
 */
#include "ui/button_anim.h"

#include "engine/core/transform.h"

namespace qv {

void ButtonAnim::start() {
  rest_ = transform().local_scale();
}

void ButtonAnim::on_pointer_down(const engine::PointerEvent&) {
  transform().set_local_scale(rest_ * kPressedScale);
}

void ButtonAnim::on_pointer_up(const engine::PointerEvent&) {
  transform().set_local_scale(rest_);
}

}  // namespace qv
