#include "map/zrotation.h"

#include "engine/core/frame_activity.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace qv {

void Zrotation::late_update() {
  // Euler angles read back in [0, 360), so the spinner's angle never grows without bound.
  if (RotationSpeed != 0) engine::FrameActivity::keep_full_rate();
  engine::Vec3 e = transform().local_euler_angles();
  e.z += RotationSpeed * engine::Time::delta_time();
  transform().set_local_euler_angles(e);
}

}  // namespace qv
