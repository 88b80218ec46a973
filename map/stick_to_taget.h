// StickToTaget: keeps its object at the target's x and y plus `offset` in view units
// (CamerResize::sync_size), at its own z.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/vec.h"

namespace qv {

class StickToTaget : public engine::Cloneable<StickToTaget> {
 public:
  engine::Object* Taget = nullptr;
  engine::Vec2 offset{};

 protected:
  void update() override;
  void remap(const engine::CloneMap& map) override;
};

}  // namespace qv
