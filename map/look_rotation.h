// The rotation that turns +z onto `forward` and +y as near `up` as it can go (+x = up × forward).
// A zero `forward` has no direction: the result is then nullopt and callers keep their rotation.
//
//   if (auto q = LookRotation(target - own, {0, 0, -1})) transform().set_rotation(*q);
#pragma once

#include <optional>

#include "engine/core/quat.h"
#include "engine/core/vec.h"

namespace qv {

std::optional<engine::Quat> LookRotation(engine::Vec3 forward, engine::Vec3 up = {0, 1, 0});

}  // namespace qv
