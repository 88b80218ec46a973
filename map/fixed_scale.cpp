/*
 * Divides per axis on each update: FixeScale 1 under a scale of 4 gives 0.25. Scaling further up
 * the hierarchy is not undone.
 */
#include "map/fixed_scale.h"

#include "engine/core/clone_map.h"
#include "engine/core/transform.h"

namespace qv {

void FixedScale::update() {
  if (!parent) return;
  const engine::Vec3 p = parent->transform().local_scale();
  engine::Vec3 s = transform().local_scale();
  if (p.x != 0) s.x = FixeScale / p.x;
  if (p.y != 0) s.y = FixeScale / p.y;
  if (p.z != 0) s.z = FixeScale / p.z;
  transform().set_local_scale(s);
}

void FixedScale::remap(const engine::CloneMap& map) {
  parent = map.map(parent);
}

}  // namespace qv
