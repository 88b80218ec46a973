// FixedScale: keeps its object's size independent of `parent`'s scale by setting its local scale
// to `FixeScale` divided by that object's local scale, axis by axis. An axis on which `parent` is
// scaled to 0 keeps its last value (there is nothing to undo, and 1/0 would poison the child).
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace qv {

class FixedScale : public engine::Cloneable<FixedScale> {
 public:
  float FixeScale = 1;
  engine::Object* parent = nullptr;

 protected:
  void update() override;
  void remap(const engine::CloneMap& map) override;
};

}  // namespace qv
