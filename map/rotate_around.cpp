/*
 * Each frame takes the direction from this object to its target and lets LookRotation turn it into
 * a local rotation.
 */
#include "map/rotate_around.h"

#include "engine/core/clone_map.h"
#include "engine/core/transform.h"
#include "map/look_rotation.h"

namespace qv {

void RotateAround::update() {
  if (!target) return;
  // A root's local position is its world position.
  const engine::Vec3 d = target->transform().local_position() - transform().local_position();
  // Stays empty when the direction has no length, as with a target straight above under LookAt2D,
  // where y is dropped; the old rotation then stays.
  std::optional<engine::Quat> q;
  if (LookAt2D)
    q = LookRotation({d.x, 0, d.z});
  else
    q = LookRotation(invertDir ? engine::Vec3{-d.x, d.y, -d.z} : d, {0, 0, 1});
  if (q) transform().set_local_rotation(*q);
}

void RotateAround::remap(const engine::CloneMap& map) {
  target = map.map(target);
}

}  // namespace qv
