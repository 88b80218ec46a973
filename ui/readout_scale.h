// ReadoutScale: keeps a group of on-screen readouts (texts in the world) at one size on the screen
// whatever the zoom, as the framing's KeepSizePool does for the buttons, and lets them be larger in
// a window wider than tall, where the disc leaves more room beside it and the view unit is smaller
// against the window's width.
//
// What it does: every frame after the updates, sets its object's scale to the view unit
// (CamerResize::sync_size) times `Portrait` or `Landscape` by the window's shape.
// What it does not do: place the object (UIEngine does, from its CustomCanvs).
//
//   auto* s = readouts->add_component<ReadoutScale>();
//   s->Landscape = 1.5f;    // half as large again beside the disc
#pragma once

#include "engine/core/component.h"

namespace qv {

class ReadoutScale : public engine::Cloneable<ReadoutScale> {
 public:
  float Portrait = 1;
  float Landscape = 1;

 protected:
  void late_update() override;
};

}  // namespace qv
