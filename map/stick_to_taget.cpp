/*
 * Recomputes the place from the target each frame, with the offset scaled by the current view
 * unit, so the gap looks the same at any zoom.
 */
#include "map/stick_to_taget.h"

#include "engine/core/clone_map.h"
#include "engine/core/transform.h"
#include "map/camer_resize.h"

namespace qv {

void StickToTaget::update() {
  if (!Taget) return;
  const engine::Vec3 t = Taget->transform().position();
  const float k = CamerResize::sync_size();
  transform().set_position({t.x + k * offset.x, t.y + k * offset.y, transform().position().z});
}

void StickToTaget::remap(const engine::CloneMap& map) {
  Taget = map.map(Taget);
}

}  // namespace qv
