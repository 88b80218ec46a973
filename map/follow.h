// Follow: moves its object towards `target`'s world position with a critically damped spring of
// `smoothTime` seconds, every frame.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/vec.h"

namespace qv {

class Follow : public engine::Cloneable<Follow> {
 public:
  engine::Object* target = nullptr;
  float smoothTime = 0.3f;
  engine::Vec3 velocity{};

 protected:
  void update() override;
  void remap(const engine::CloneMap& map) override;
};

}  // namespace qv
