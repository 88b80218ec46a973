#include "map/look_rotation.h"

#include <cmath>

namespace qv {

std::optional<engine::Quat> LookRotation(engine::Vec3 forward, engine::Vec3 up) {
  using engine::Vec3;
  Vec3 z = engine::normalized(forward);
  if (z == Vec3{}) return std::nullopt;
  Vec3 x = engine::normalized(engine::cross(up, z));
  // An up along the view direction says nothing about the roll: take the nearest world axis that
  // is not parallel to the view.
  if (x == Vec3{})
    x = engine::normalized(engine::cross(std::fabs(z.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0}, z));
  Vec3 y = engine::cross(z, x);
  // Rotation matrix with columns x, y, z to a quaternion.
  float m00 = x.x, m11 = y.y, m22 = z.z;
  float trace = m00 + m11 + m22;
  engine::Quat q;
  if (trace > 0) {
    float s = std::sqrt(trace + 1) * 2;
    q = {(y.z - z.y) / s, (z.x - x.z) / s, (x.y - y.x) / s, s / 4};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1 + m00 - m11 - m22) * 2;
    q = {s / 4, (y.x + x.y) / s, (z.x + x.z) / s, (y.z - z.y) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1 + m11 - m00 - m22) * 2;
    q = {(y.x + x.y) / s, s / 4, (z.y + y.z) / s, (z.x - x.z) / s};
  } else {
    float s = std::sqrt(1 + m22 - m00 - m11) * 2;
    q = {(z.x + x.z) / s, (z.y + y.z) / s, s / 4, (x.y - y.x) / s};
  }
  return q;
}

}  // namespace qv
