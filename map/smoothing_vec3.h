// SmoothingVec3: a 3D point that follows a moving target with a critically damped spring, each
// coordinate on its own, on the frame time and without a speed limit.
//
//   SmoothingVec3 marker;
//   Vec3 p = marker.SmoothedV3(marker.target, sub_point, 0.05f);
#pragma once

#include "engine/core/vec.h"

namespace qv {

struct SmoothingVec3 {
  engine::Vec3 target{};
  engine::Vec3 velocity{};

  SmoothingVec3() = default;
  SmoothingVec3(engine::Vec3 t, engine::Vec3 v) : target(t), velocity(v) {}

  // One step from `cur` towards `Target`; stored in `target` and returned.
  engine::Vec3 SmoothedV3(engine::Vec3 cur, engine::Vec3 Target, float speed);
  // The same step on explicit state (the followers keep their own velocity).
  static engine::Vec3 Step(engine::Vec3 cur, engine::Vec3 goal, engine::Vec3& velocity,
                           float smoothTime, float deltaTime);
};

}  // namespace qv
