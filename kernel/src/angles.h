// Angle units and reductions shared by the chapter modules.
#pragma once

#include <cmath>

namespace qoraa {

inline constexpr double kPi = 3.141592653589793;
inline constexpr double kDegToRad = kPi / 180.0;
inline constexpr double kRadToDeg = 180.0 / kPi;
inline constexpr double kArcsecToRad = kDegToRad / 3600.0;

// Meeus's INT: the greatest integer not above x (the floor), also for negative x.
inline double int_part(double x) {
  return std::floor(x);
}

// x reduced to [0, 360).
inline double reduce_degrees(double x) {
  double r = std::fmod(x, 360.0);
  if (r < 0) r += 360.0;
  return r >= 360.0 ? 0.0 : r;
}

// x reduced to [0, 24).
inline double reduce_hours(double x) {
  double r = std::fmod(x, 24.0);
  if (r < 0) r += 24.0;
  return r >= 24.0 ? 0.0 : r;
}

inline double sin_deg(double x) {
  return std::sin(x * kDegToRad);
}
inline double cos_deg(double x) {
  return std::cos(x * kDegToRad);
}

}  // namespace qoraa
