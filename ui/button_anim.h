// ButtonAnim: the press feedback of an interface widget. A pointer pressing the widget scales it
// by 1.3; releasing it restores the scale the widget had when this started.
//
// What it does: scales its own object on the interface's pointer-down and pointer-up.
// What it does not do: click anything (the widget's own button does), or animate the change.
//
//   window->transform().find("Close")->object().add_component<ButtonAnim>();
#pragma once

#include "engine/core/component.h"
#include "engine/core/vec.h"
#include "engine/ui/pointer_handlers.h"

namespace qv {

class ButtonAnim : public engine::Cloneable<ButtonAnim>,
                   public engine::PointerDownHandler,
                   public engine::PointerUpHandler {
 public:
  static constexpr float kPressedScale = 1.3f;

  void on_pointer_down(const engine::PointerEvent& e) override;
  void on_pointer_up(const engine::PointerEvent& e) override;

 protected:
  void start() override;

 private:
  engine::Vec3 rest_{1, 1, 1};
};

}  // namespace qv
