// Small value types of the engine: 2-, 3- and 4-component float vectors.
//
// What it does: component-wise arithmetic, dot/cross products, length and normalisation, lerp.
// What it does not do: SIMD, double precision (the engine's scene math is single precision).
//
//   Vec3 a{1, 2, 3};
//   Vec3 b = normalized(a) * 2.0f;
//   float d = dot(a, b);
//   Vec2 p = Vec2{a.x, a.y};
#pragma once

#include <cmath>

namespace qv::engine {

// A pair of floats passed by value; the operators return new values, and the compound forms are
// built on them so both give the same result.
struct Vec2 {
  float x = 0, y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // The divisor is not checked: zero gives infinities or NaN by the float rules, which is why
  // normalized() tests the length first.
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  constexpr Vec2& operator*=(float s) { return *this = *this * s; }
  // Compares exactly, without tolerance, so results of different calculations may differ in the
  // last bits. A NaN component makes a vector unequal even to itself.
  constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vec2 can be passed where a Vec3 is expected and gets z = 0.
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  constexpr Vec3& operator*=(float s) { return *this = *this * s; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
};

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;

  constexpr Vec4() = default;
  constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  // `w` has no default here, so the caller must choose it when widening a Vec3.
  constexpr Vec4(Vec3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

  constexpr Vec4 operator+(Vec4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
  constexpr Vec4 operator-(Vec4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
  constexpr Vec4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
  constexpr bool operator==(const Vec4&) const = default;
  constexpr Vec3 xyz() const { return {x, y, z}; }
};

constexpr Vec2 operator*(float s, Vec2 v) {
  return v * s;
}
constexpr Vec3 operator*(float s, Vec3 v) {
  return v * s;
}

constexpr float dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}
// Positive when the vectors point broadly the same way, zero when perpendicular, negative when
// opposed; scaled by both lengths unless they are normalised.
constexpr float dot(Vec3 a, Vec3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
// The order matters: {1, 0, 0} with {0, 1, 0} gives {0, 0, 1}, and swapping them flips the sign.
// Parallel vectors give zero.
constexpr Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Squares the components first, so values beyond roughly 1.8e19 overflow to infinity although the
// length itself would fit a float.
inline float length(Vec2 v) {
  return std::sqrt(dot(v, v));
}
inline float length(Vec3 v) {
  return std::sqrt(dot(v, v));
}
inline float distance(Vec2 a, Vec2 b) {
  return length(a - b);
}
inline float distance(Vec3 a, Vec3 b) {
  return length(a - b);
}

// A vector too short to have a direction normalises to zero, never to NaN.
inline Vec2 normalized(Vec2 v) {
  // {3, 4} has length 5 and becomes {0.6, 0.8}. A NaN length fails the comparison below and also
  // gives zero.
  float l = length(v);
  return l > 1e-5f ? v / l : Vec2{};
}
inline Vec3 normalized(Vec3 v) {
  float l = length(v);
  return l > 1e-5f ? v / l : Vec3{};
}

// `t` is not clamped: from 2 to 6, 0.5 gives 4 and 1.5 gives 8. At t = 1 rounding can leave the
// result slightly off `b`.
constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) {
  return a + (b - a) * t;
}
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) {
  return a + (b - a) * t;
}

}  // namespace qv::engine
