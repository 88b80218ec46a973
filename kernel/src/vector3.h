// Three-vectors and 3×3 rotation matrices for the frame changes of the planetographic points.
#pragma once

#include <cmath>

namespace qoraa {

struct Vector3 {
  double x, y, z;
};

inline Vector3 operator-(const Vector3& a, const Vector3& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vector3 operator-(const Vector3& a) {
  return {-a.x, -a.y, -a.z};
}
inline double dot(const Vector3& a, const Vector3& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vector3 cross(const Vector3& a, const Vector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(const Vector3& a) {
  return std::sqrt(dot(a, a));
}
inline Vector3 normalized(const Vector3& a) {
  const double n = length(a);
  return {a.x / n, a.y / n, a.z / n};
}

// Unit vector at right ascension (longitude) a and declination (latitude) d, degrees.
inline Vector3 unit_vector_deg(double a_deg, double d_deg) {
  constexpr double k = 3.141592653589793 / 180.0;
  const double ca = std::cos(a_deg * k), sa = std::sin(a_deg * k);
  const double cd = std::cos(d_deg * k), sd = std::sin(d_deg * k);
  return {cd * ca, cd * sa, sd};
}

// Row-major: r[i] is the i-th row, so m * v = (r[0]·v, r[1]·v, r[2]·v).
struct Matrix3 {
  Vector3 r[3];
};

inline Vector3 operator*(const Matrix3& m, const Vector3& v) {
  return {dot(m.r[0], v), dot(m.r[1], v), dot(m.r[2], v)};
}
inline Matrix3 transposed(const Matrix3& m) {
  return {{{m.r[0].x, m.r[1].x, m.r[2].x},
           {m.r[0].y, m.r[1].y, m.r[2].y},
           {m.r[0].z, m.r[1].z, m.r[2].z}}};
}
inline Matrix3 operator*(const Matrix3& a, const Matrix3& b) {
  const Matrix3 bt = transposed(b);
  Matrix3 out;
  for (int i = 0; i < 3; ++i)
    out.r[i] = bt * a.r[i];
  return out;
}

}  // namespace qoraa
