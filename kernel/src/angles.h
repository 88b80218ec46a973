// Angle units and reductions shared by the chapter modules.
#pragma once

#include <cmath>
#include <limits>

namespace qoraa {

inline constexpr double kPi = 3.141592653589793;
inline constexpr double kDegToRad = kPi / 180.0;
inline constexpr double kRadToDeg = 180.0 / kPi;
inline constexpr double kArcsecToRad = kDegToRad / 3600.0;

// Meeus's INT: the greatest integer not above x (the floor), also for negative x.
inline double int_part(double x) {
  return std::floor(x);
}

// A whole number held in a double, as an int: NaN gives 0 and a value past int's range the end it
// passed, so that a Julian Day of any size, or none, gives a date instead of undefined behaviour.
inline int to_int(double x) {
  if (std::isnan(x)) return 0;
  if (x <= -2147483648.0) return std::numeric_limits<int>::min();
  if (x >= 2147483647.0) return std::numeric_limits<int>::max();
  return static_cast<int>(x);
}

// std::fmod(x, m) for m = 360 or 24, bit for bit, without libm's bitwise long division (a
// search's samples reduce some ten angles each). For |x| < 2^40 the quotient's truncation q is
// off by at most one, q m is exact, and so is x - q m once q is right (the remainder is
// representable), while a wrong q shows in the sign or size of the rounded difference.
inline double fmod_period(double x, double m) {
  if (!(std::abs(x) < 0x1p40)) return std::fmod(x, m);  // also infinities and NaN
  const double q = static_cast<double>(static_cast<long long>(x / m));
  double r = x - q * m;
  if (x >= 0) {
    if (r < 0) {
      r = x - (q - 1) * m;
    } else if (r >= m) {
      r = x - (q + 1) * m;
    }
  } else if (r > 0) {
    r = x - (q + 1) * m;
  } else if (r <= -m) {
    r = x - (q - 1) * m;
  }
  return r == 0 ? std::copysign(0.0, x) : r;  // fmod keeps the sign of x on a zero remainder
}

// x reduced to [0, 360).
inline double reduce_degrees(double x) {
  double r = fmod_period(x, 360.0);
  if (r < 0) r += 360.0;
  return r >= 360.0 ? 0.0 : r;
}

// x reduced to [0, 24).
inline double reduce_hours(double x) {
  double r = fmod_period(x, 24.0);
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
