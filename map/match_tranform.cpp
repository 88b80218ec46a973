/*
 * Follows the target's world position late in the frame, once the updates have moved it. The place
 * last given is kept in prevPos and compared with the target before anything is written.
 */
#include "map/match_tranform.h"

#include "engine/core/clone_map.h"
#include "engine/core/transform.h"
#include "map/camer_resize.h"

namespace qv {

void MatchTranform::late_update() {
  if (!Targets) return;
  const engine::Vec3 t = Targets->transform().position();
  const engine::Vec3 d = prevPos - t;
  // The distance is squared, so 1e-10 stands for 0.00001 units.
  if (engine::dot(d, d) < 1e-10f) return;
  // Interface offsets grow with the view unit and so look the same at any zoom; z_offset is never
  // scaled.
  const float k = is_ui ? CamerResize::sync_size() : 1.0f;
  // A root object has the world as its parent, whose z is 0.
  const engine::Transform* parent = transform().parent();
  const float parent_z = parent ? parent->position().z : 0.0f;
  prevPos = {t.x + x_offset * k, t.y + y_offset * k, parent_z + z_offset};
  transform().set_position(prevPos);
}

void MatchTranform::remap(const engine::CloneMap& map) {
  Targets = map.map(Targets);
}

}  // namespace qv
