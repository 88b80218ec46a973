// RotateAround: turns its object to look at `target`. With `LookAt2D` it turns about the vertical
// only (the direction's x and z, up +y); otherwise it looks along the whole direction with +z as
// up, reversed in x and z when `invertDir`. The direction is the target's position in its parent's
// space (its world position when it has none) minus this object's local position.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace qv {

class RotateAround : public engine::Cloneable<RotateAround> {
 public:
  engine::Object* target = nullptr;
  bool LookAt2D = true;
  bool invertDir = false;

 protected:
  void update() override;
  void remap(const engine::CloneMap& map) override;
};

}  // namespace qv
