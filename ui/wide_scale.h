// WideScale: makes its object `Landscape` times larger in a window wider than tall, and keeps it
// at its own size otherwise; for small texts whose parent already keeps them at one size on the
// screen, where beside a wide disc the view unit is small against the window and they would be
// hard to read.
//
// What it does: every frame after the updates, sets its object's local scale to `Landscape` or 1
// by the window's shape.
// What it does not do: place the object, or follow the zoom (its parent does; ReadoutScale is the
// one for a root object).
//
//   auto* s = label->add_component<WideScale>();
//   s->Landscape = 2;    // twice as large beside the disc
#pragma once

#include "engine/core/component.h"

namespace qv {

class WideScale : public engine::Cloneable<WideScale> {
 public:
  float Landscape = 1;

 protected:
  void late_update() override;
};

}  // namespace qv
