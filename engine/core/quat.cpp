#include "engine/core/quat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv::engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float wrap_degrees(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  return a >= 360.0f ? 0.0f : a;
}

}  // namespace

Quat Quat::angle_axis(float degrees, Vec3 axis) {
  Vec3 n = normalized(axis);
  float half = degrees * kDegToRad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(float x_deg, float y_deg, float z_deg) {
  return angle_axis(y_deg, {0, 1, 0}) * angle_axis(x_deg, {1, 0, 0}) * angle_axis(z_deg, {0, 0, 1});
}

Vec3 Quat::euler_angles() const {
  // Inverse of R = Ry * Rx * Rz, read from the rotation matrix elements mRC:
  // m12 = -sin(x); y from (m02, m22); z from (m10, m11).
  float m12 = 2 * (y * z - w * x);
  float sx = std::clamp(-m12, -1.0f, 1.0f);
  float ax = std::asin(sx);
  float ay, az;
  if (std::fabs(sx) < 0.99999f) {
    ay = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
    az = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
  } else {
    // Gimbal lock: put the whole turn about the vertical into y, from (m20, m00).
    ay = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
    az = 0;
  }
  return {wrap_degrees(ax * kRadToDeg), wrap_degrees(ay * kRadToDeg), wrap_degrees(az * kRadToDeg)};
}

Quat Quat::operator*(const Quat& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
  Vec3 u{x, y, z};
  Vec3 t = cross(u, v) * 2.0f;
  return v + t * w + cross(u, t);
}

}  // namespace qv::engine
