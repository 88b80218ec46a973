// Cody-Waite reduction by pi followed by Taylor polynomials on [-pi/2, pi/2]: the series terms
// need no more than this, and a plain loop of multiply-adds lets the compiler use vector
// registers where libm's scalar sin/cos would dominate the cost of a position.
#include "fast_trig.h"

#include <algorithm>
#include <cmath>

namespace qoraa::trig {
namespace {

constexpr double kInvPi = 0.318309886183790671538;
// pi split so that q * kPi1 and q * kPi2 are exact for |q| < 2^29 (Cephes' DP1..DP3 times 4).
constexpr double kPi1 = 3.14159250259399414062;
constexpr double kPi2 = 1.509957883172319270672e-7;
constexpr double kPi3 = 1.07806057163162381058e-14;
// Adding and subtracting 1.5 * 2^52 rounds a double to the nearest integer.
constexpr double kRound = 6755399441055744.0;

// sin(r) and cos(r) for |r| <= pi/2 by Taylor series to r^19 and r^20 (error < 3e-16).
inline void poly(double r, double& s, double& c) {
  const double z = r * r;
  s = r * (1.0 + z * (-1.0 / 6 +
                      z * (1.0 / 120 +
                           z * (-1.0 / 5040 +
                                z * (1.0 / 362880 +
                                     z * (-1.0 / 39916800 +
                                          z * (1.0 / 6227020800.0 +
                                               z * (-1.0 / 1307674368000.0 +
                                                    z * (1.0 / 355687428096000.0 +
                                                         z * (-1.0 / 121645100408832000.0))))))))));
  c = 1.0 + z * (-0.5 +
                 z * (1.0 / 24 +
                      z * (-1.0 / 720 +
                           z * (1.0 / 40320 +
                                z * (-1.0 / 3628800 +
                                     z * (1.0 / 479001600.0 +
                                          z * (-1.0 / 87178291200.0 +
                                               z * (1.0 / 20922789888000.0 +
                                                    z * (-1.0 / 6402373705728000.0 +
                                                         z * (1.0 / 2432902008176640000.0))))))))));
}

// x = q pi + r with |r| <= pi/2; returns r and the sign (-1)^q.
inline double reduce(double x, double& sign) {
  const double q = (x * kInvPi + kRound) - kRound;
  const double half = (q * 0.5 + kRound) - kRound;
  sign = 1.0 - 2.0 * std::abs(q - 2.0 * half);
  return ((x - q * kPi1) - q * kPi2) - q * kPi3;
}

}  // namespace

QORAA_CLONES
void scaled_cos(const double* __restrict a, const double* __restrict b, const double* __restrict c,
                double t, double* __restrict out, int n) {
  for (int i = 0; i < n; ++i) {
    double sign;
    const double r = reduce(b[i] + c[i] * t, sign);
    double s, co;
    poly(r, s, co);
    out[i] = a[i] * sign * co;
  }
}

QORAA_CLONES
void scaled_cos_sin(const double* __restrict a, const double* __restrict b,
                    const double* __restrict c, double t, double* __restrict ca,
                    double* __restrict sa, int n) {
  for (int i = 0; i < n; ++i) {
    double sign;
    const double r = reduce(b[i] + c[i] * t, sign);
    double s, co;
    poly(r, s, co);
    ca[i] = a[i] * sign * co;
    sa[i] = a[i] * sign * s;
  }
}

QORAA_CLONES
void shifted_cos(const double* __restrict ca, const double* __restrict sa,
                 const double* __restrict c, double d, double* __restrict out, int n) {
  for (int i = 0; i < n; ++i) {
    const double x = c[i] * d;
    const double z = x * x;
    // Taylor to x^4 and x^5: errors below x^6/720 = 1.4e-15 and x^7/5040 for |x| <= 0.01.
    const double cx = 1.0 + z * (kC2 + z * kC4);
    const double sx = x * (1.0 + z * (kS3 + z * kS5));
    out[i] = ca[i] * cx - sa[i] * sx;
  }
}

QORAA_CLONES
void sin_cos(const double* __restrict x, double* __restrict s, double* __restrict c, int n) {
  for (int i = 0; i < n; ++i) {
    double sign;
    const double r = reduce(x[i], sign);
    double sr, cr;
    poly(r, sr, cr);
    s[i] = sign * sr;
    c[i] = sign * cr;
  }
}

QORAA_CLONES
void poly_sin_cos(const PolyArgs& args, double t, double* __restrict s, double* __restrict c,
                  int n) {
  const double* __restrict k0 = args.k[0];
  const double* __restrict k1 = args.k[1];
  const double* __restrict k2 = args.k[2];
  const double* __restrict k3 = args.k[3];
  const double* __restrict k4 = args.k[4];
  for (int i = 0; i < n; ++i) {
    double sign;
    const double r = reduce(k0[i] + t * (k1[i] + t * (k2[i] + t * (k3[i] + t * k4[i]))), sign);
    double sr, cr;
    poly(r, sr, cr);
    s[i] = sign * sr;
    c[i] = sign * cr;
  }
}

QORAA_CLONES
void poly_sin_cos_shifted(const PolyArgs& args, double t0, double t, const double* __restrict s0,
                          const double* __restrict c0, double* __restrict s, double* __restrict c,
                          int n) {
  const double* __restrict k1 = args.k[1];
  const double* __restrict k2 = args.k[2];
  const double* __restrict k3 = args.k[3];
  const double* __restrict k4 = args.k[4];
  const double dt = t - t0;
  const double p2 = t + t0;
  const double p3 = t * t + t * t0 + t0 * t0;
  const double p4 = (t * t + t0 * t0) * p2;
  for (int i = 0; i < n; ++i) {
    const double d = dt * (k1[i] + k2[i] * p2 + k3[i] * p3 + k4[i] * p4);
    double sd, cd;
    small_sin_cos(d, sd, cd);
    s[i] = s0[i] * cd + c0[i] * sd;
    c[i] = c0[i] * cd - s0[i] * sd;
  }
}

double max_rate(const PolyArgs& args, int n) {
  double r = 0;
  for (int i = 0; i < n; ++i)
    r = std::max(r, std::abs(args.k[1][i]));
  return r;
}

}  // namespace qoraa::trig
