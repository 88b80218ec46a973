// CbodiesFlags: the bodies shown on the map as bits, bit n − 1 for body number n. The mask itself
// is a plain int (CelestialBodies::cbodies_flag, saved as AppData::CbodyFlags); the flags combine
// into one with | and read as one with unary +.
//
//   int mask = CbodiesFlags::moon | CbodiesFlags::sun;      // 9
//   bool venus_shown = mask & +CbodiesFlags::venus;
#pragma once

#include <cstdint>

namespace qv {

enum class CbodiesFlags : int32_t {
  moon = 1,
  venus = 2,
  mercury = 4,
  sun = 8,
  mars = 16,
  jupiter = 32,
  saturn = 64,
};

constexpr int32_t operator+(CbodiesFlags f) {
  return static_cast<int32_t>(f);
}
constexpr int32_t operator|(CbodiesFlags a, CbodiesFlags b) {
  return +a | +b;
}
constexpr int32_t operator|(int32_t a, CbodiesFlags b) {
  return a | +b;
}

}  // namespace qv
