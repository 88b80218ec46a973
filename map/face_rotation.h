// FaceRotation: keeps its object looking away from `TargetGM` within the map plane, with -z as up.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace qv {

class FaceRotation : public engine::Cloneable<FaceRotation> {
 public:
  engine::Object* TargetGM = nullptr;

 protected:
  void update() override;
  void remap(const engine::CloneMap& map) override;
};

}  // namespace qv
