// 4×4 float matrices, column-major (m[column][row]) as OpenGL expects them.
//
//   Mat4 world = Mat4::trs(position, rotation, scale);
//   Vec3 p = world.transform_point({0, 0, 0});
//   Mat4 proj = Mat4::orthographic(-w, w, -h, h, 0.3f, 1000.0f);
#pragma once

#include "engine/core/quat.h"
#include "engine/core/vec.h"

namespace qv::engine {

struct Mat4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Mat4 identity() { return {}; }
  static Mat4 translation(Vec3 t);
  static Mat4 scaling(Vec3 s);
  static Mat4 rotation(const Quat& q);
  static Mat4 trs(Vec3 t, const Quat& r, Vec3 s);
  // Right-handed view space looking down -z, as OpenGL's glOrtho.
  static Mat4 orthographic(float left, float right, float bottom, float top, float near_plane,
                           float far_plane);

  Mat4 operator*(const Mat4& o) const;
  Vec4 operator*(Vec4 v) const;
  Vec3 transform_point(Vec3 p) const;
  Vec3 transform_vector(Vec3 v) const;
  // General inverse; a singular matrix gives the identity.
  Mat4 inverse() const;
  const float* data() const { return &m[0][0]; }
};

}  // namespace qv::engine
