/*
 * Steps the position once per update, with `velocity` carrying the spring's speed between frames;
 * while there is no target, position and velocity both stay as they are.
 */
#include "map/follow.h"

#include "engine/core/clone_map.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "map/smoothing_vec3.h"

namespace qv {

void Follow::update() {
  if (!target) return;
  transform().set_position(SmoothingVec3::Step(transform().position(),
                                               target->transform().position(), velocity, smoothTime,
                                               engine::Time::delta_time()));
}

void Follow::remap(const engine::CloneMap& map) {
  target = map.map(target);
}

}  // namespace qv
