// MatchTranform: after all updates, places its object at the target's x and y plus an offset
// (scaled by the view's unit size for interface objects) and at its parent's z plus `z_offset`.
// It skips the frame when the target stands where this object was last placed.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/vec.h"

namespace qv {

class MatchTranform : public engine::Cloneable<MatchTranform> {
 public:
  engine::Object* Targets = nullptr;
  float x_offset = 0;
  float y_offset = 0;
  float z_offset = 0;
  bool is_ui = false;
  engine::Vec3 prevPos{};

 protected:
  void late_update() override;
  void remap(const engine::CloneMap& map) override;
};

}  // namespace qv
