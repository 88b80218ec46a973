#include "map/face_rotation.h"

#include "engine/core/clone_map.h"
#include "engine/core/transform.h"
#include "map/look_rotation.h"

namespace qv {

void FaceRotation::update() {
  if (!TargetGM) return;
  engine::Vec3 own = transform().position();
  engine::Vec3 target = TargetGM->transform().position();
  // On top of the target there is no direction to face: keep the last one.
  if (auto q = LookRotation({own.x - target.x, own.y - target.y, 0}, {0, 0, -1}))
    transform().set_rotation(*q);
}

void FaceRotation::remap(const engine::CloneMap& map) {
  TargetGM = map.map(TargetGM);
}

}  // namespace qv
