/*
 * Runs the float spring once per axis, each with its own velocity, so one axis can land while the
 * others still move.
 */
#include "map/smoothing_vec3.h"

#include "engine/core/time.h"
#include "map/smoothing_float.h"

namespace qv {

engine::Vec3 SmoothingVec3::Step(engine::Vec3 cur, engine::Vec3 goal, engine::Vec3& velocity,
                                 float smoothTime, float deltaTime) {
  return {SmoothingFloat::Step(cur.x, goal.x, velocity.x, smoothTime, deltaTime),
          SmoothingFloat::Step(cur.y, goal.y, velocity.y, smoothTime, deltaTime),
          SmoothingFloat::Step(cur.z, goal.z, velocity.z, smoothTime, deltaTime)};
}

// The step starts at `cur`, not at the stored target, which only receives the result; the velocity
// does carry over from the last call.
engine::Vec3 SmoothingVec3::SmoothedV3(engine::Vec3 cur, engine::Vec3 Target, float speed) {
  target = Step(cur, Target, velocity, speed, engine::Time::delta_time());
  return target;
}

}  // namespace qv
