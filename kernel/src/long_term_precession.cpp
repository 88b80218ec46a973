#include "long_term_precession.h"

#include <algorithm>
#include <cmath>

#include "angles.h"

namespace qoraa::long_term_precession {
namespace {

// The ecliptic obliquity at J2000 of the series (IAU 2006).
constexpr double kEps0 = 84381.406 * kArcsecToRad;

// The two coordinates of a pole, radians: its polynomial plus its periodic terms.
template <int N>
void pole_coordinates(const double (&poly)[2][4], const PeriodicTerm (&terms)[N], double t,
                      double& a, double& b) {
  a = 0;
  b = 0;
  for (const PeriodicTerm& term : terms) {
    const double w = 2 * kPi * t / term.period;
    const double s = std::sin(w), c = std::cos(w);
    a += c * term.cos_a + s * term.sin_a;
    b += c * term.cos_b + s * term.sin_b;
  }
  double power = 1;
  for (int i = 0; i < 4; ++i) {
    a += poly[0][i] * power;
    b += poly[1][i] * power;
    power *= t;
  }
  a *= kArcsecToRad;
  b *= kArcsecToRad;
}

}  // namespace

Vector3 ecliptic_pole(double t) {
  double p, q;
  pole_coordinates(kEclipticPolynomials, kEclipticTerms, t, p, q);
  // P_A = sin π sin Π and Q_A = sin π cos Π give the pole on the J2000 ecliptic; turned by ε0
  // onto the J2000 equator.
  const double w = std::sqrt(std::max(0.0, 1 - p * p - q * q));
  const double s = std::sin(kEps0), c = std::cos(kEps0);
  return {p, -q * c - w * s, -q * s + w * c};
}

Vector3 equator_pole(double t) {
  double x, y;
  pole_coordinates(kEquatorPolynomials, kEquatorTerms, t, x, y);
  return {x, y, std::sqrt(std::max(0.0, 1 - x * x - y * y))};
}

Matrix3 precession(double t) {
  const Vector3 equator = equator_pole(t);
  // The mean equinox of date: the ascending node of the ecliptic on the equator.
  const Vector3 equinox = normalized(cross(equator, ecliptic_pole(t)));
  return {{equinox, cross(equator, equinox), equator}};
}

Matrix3 frame_bias() {
  constexpr double dx = -0.016617 * kArcsecToRad;   // ξ0
  constexpr double de = -0.0068192 * kArcsecToRad;  // η0
  constexpr double dr = -0.0146 * kArcsecToRad;     // dα0
  return {{{1, dr, -dx}, {-dr, 1, -de}, {dx, de, 1}}};
}

Matrix3 bias_precession(double t) {
  return precession(t) * frame_bias();
}

}  // namespace qoraa::long_term_precession
