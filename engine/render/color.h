// Colours and the small geometric records of the render layer: Color (float RGBA), Color32
// (8-bit RGBA, the pixel format of textures), Rect (x, y, width, height) and Bounds (an
// axis-aligned box as centre and extents).
//
// What it does: conversions between the two colour forms, rect containment, growing a box by
// points. What it does not do: colour spaces; every value is taken as it is (no sRGB decoding).
//
//   Color c = Color::rgba(255, 128, 0);         // from 8-bit values
//   Color32 p = c.to32();
//   Bounds b = Bounds::from_min_max({0, 0, 0}, {2, 1, 0});   // centre (1, .5, 0), extents (1, .5,
//   0) b.encapsulate({3, 0, 0});
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/vec.h"

namespace qv::engine {

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Color32&) const = default;
};

struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  explicit constexpr Color(Vec4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
  static constexpr Color rgba(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  static constexpr Color from32(Color32 c) { return rgba(c.r, c.g, c.b, c.a); }

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color grey() { return {0.5f, 0.5f, 0.5f, 1}; }

  Color32 to32() const {
    auto q = [](float v) {
      return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {q(r), q(g), q(b), q(a)};
  }
  constexpr Vec4 to_vec4() const { return {r, g, b, a}; }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr bool operator==(const Color&) const = default;
};

constexpr Color lerp(const Color& a, const Color& b, float t) {
  return a + (b + a * -1) * t;
}

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr float x_max() const { return x + width; }
  constexpr float y_max() const { return y + height; }
  constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
  constexpr Vec2 size() const { return {width, height}; }
  constexpr bool contains(Vec2 p) const {
    return p.x >= x && p.x < x_max() && p.y >= y && p.y < y_max();
  }
  constexpr bool operator==(const Rect&) const = default;
};

struct Bounds {
  Vec3 center{};
  Vec3 extents{};  // half the size along each axis

  static Bounds from_min_max(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  void encapsulate(Vec3 p) {
    Vec3 lo = min(), hi = max();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    *this = from_min_max(lo, hi);
  }
  bool contains(Vec3 p) const {
    Vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  bool intersects(const Bounds& o) const {
    Vec3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z &&
           a1.z >= b0.z;
  }
  constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace qv::engine
