// Rotations as unit quaternions, with the engine's Euler convention.
//
// Euler angles are in degrees and applied in the order Z, then X, then Y about the fixed axes
// (q = qy * qx * qz), so a 2D object turned in the map plane only needs the z angle.
//
//   Quat q = Quat::euler(0, 0, 90);      // a quarter turn counter-clockwise in the xy plane
//   Vec3 v = q * Vec3{1, 0, 0};          // (0, 1, 0)
//   Vec3 e = q.euler_angles();           // (0, 0, 90)
#pragma once

#include "engine/core/vec.h"

namespace qv::engine {

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  static Quat identity() { return {}; }
  static Quat angle_axis(float degrees, Vec3 axis);
  static Quat euler(float x_deg, float y_deg, float z_deg);
  static Quat euler(Vec3 degrees) { return euler(degrees.x, degrees.y, degrees.z); }

  // Angles in degrees, each in [0, 360).
  Vec3 euler_angles() const;
  Quat inverse() const { return {-x, -y, -z, w}; }

  Quat operator*(const Quat& o) const;
  Vec3 operator*(Vec3 v) const;
  bool operator==(const Quat&) const = default;
};

}  // namespace qv::engine
