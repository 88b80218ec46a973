// Zrotation: keeps its object turning about z at `RotationSpeed` degrees per second (the weather
// download spinner), after all updates of the frame.
#pragma once

#include "engine/core/component.h"

namespace qv {

class Zrotation : public engine::Cloneable<Zrotation> {
 public:
  float RotationSpeed = 0;

 protected:
  void late_update() override;
};

}  // namespace qv
