#include "nutation.h"

#include <cmath>

#include "angles.h"
#include "fast_trig.h"

namespace qoraa::nutation {
namespace {

constexpr int kCount = 63;

// Fundamental arguments of Meeus ch. 22 as polynomials in T (degrees): D, M, M', F, Omega.
constexpr double kFundamental[5][4] = {
    {297.85036, 445267.111480, -0.0019142, 1.0 / 189474.0},
    {357.52772, 35999.050340, -0.0001603, -1.0 / 300000.0},
    {134.96298, 477198.867398, 0.0086972, 1.0 / 56250.0},
    {93.27191, 483202.017538, -0.0036825, 1.0 / 327270.0},
    {125.04452, -1934.136261, 0.0020708, 1.0 / 450000.0},
};

// Each term's argument as one polynomial in T, in radians, and its coefficients, laid out as
// parallel arrays for the vectorised sine/cosine loop.
struct Tables {
  double k[5][kCount] = {};
  double s0[kCount], s1[kCount], c0[kCount], c1[kCount];
  Tables() {
    for (int i = 0; i < kCount; ++i) {
      const Term& t = kTerms[i];
      const double mult[5] = {t.d, t.m, t.mp, t.f, t.om};
      for (int p = 0; p < 4; ++p) {
        double sum = 0;
        for (int a = 0; a < 5; ++a)
          sum += mult[a] * kFundamental[a][p];
        k[p][i] = sum * kDegToRad;
      }
      s0[i] = t.s0 * 1e-4;
      s1[i] = t.s1 * 1e-4;
      c0[i] = t.c0 * 1e-4;
      c1[i] = t.c1 * 1e-4;
    }
  }
};

const Tables& tables() {
  static const Tables t;
  return t;
}

}  // namespace

double mean_obliquity(double jd) {
  const double u = (jd - 2451545.0) / 3652500.0;
  const double arcsec =
      u * (-4680.93 +
           u * (-1.55 +
                u * (1999.25 +
                     u * (-51.38 +
                          u * (-249.67 +
                               u * (-39.05 + u * (7.12 + u * (27.87 + u * (5.79 + u * 2.45)))))))));
  return 23.0 + 26.0 / 60.0 + (21.448 + arcsec) / 3600.0;
}

namespace {

// The two sums, sum (s0 + s1 T) sin arg and sum (c0 + c1 T) cos arg, each in four interleaved
// partial sums (term i into sum i mod 4, the last three into the first): independent chains of
// adds, one vector register's lanes.
QORAA_CLONES QORAA_NO_CONTRACT
void sums(const Tables& tab, double t, const double* __restrict s, const double* __restrict c,
          double& dpsi, double& deps) {
  using trig::V4;
  V4 p = {0, 0, 0, 0}, e = {0, 0, 0, 0};
  int i = 0;
  for (; i + 4 <= kCount; i += 4) {
    V4 s0, s1, c0, c1, x, y;
    __builtin_memcpy(&s0, tab.s0 + i, sizeof s0);
    __builtin_memcpy(&s1, tab.s1 + i, sizeof s1);
    __builtin_memcpy(&c0, tab.c0 + i, sizeof c0);
    __builtin_memcpy(&c1, tab.c1 + i, sizeof c1);
    __builtin_memcpy(&x, s + i, sizeof x);
    __builtin_memcpy(&y, c + i, sizeof y);
    p += (s0 + s1 * t) * x;
    e += (c0 + c1 * t) * y;
  }
  double p0 = p[0], e0 = e[0];
  for (; i < kCount; ++i) {
    p0 += (tab.s0[i] + tab.s1[i] * t) * s[i];
    e0 += (tab.c0[i] + tab.c1[i] * t) * c[i];
  }
  dpsi = (p0 + p[1]) + (p[2] + p[3]);
  deps = (e0 + e[1]) + (e[2] + e[3]);
}

Nutation combine(double jd, double t, const double* s, const double* c) {
  Nutation out;
  sums(tables(), t, s, c, out.dpsi_arcsec, out.deps_arcsec);
  out.mean_eps_deg = mean_obliquity(jd);
  out.true_eps_deg = out.mean_eps_deg + out.deps_arcsec / 3600.0;
  return out;
}

trig::PolyArgs poly_args() {
  const Tables& tab = tables();
  return {{tab.k[0], tab.k[1], tab.k[2], tab.k[3], tab.k[4]}};
}

double max_rate() {
  static const double rate = trig::max_rate(poly_args(), kCount) * 1.001;
  return rate;
}

}  // namespace

Nutation at(double jd) {
  const double t = (jd - 2451545.0) / 36525.0;
  double s[kCount], c[kCount];
  trig::poly_sin_cos(poly_args(), t, s, c, kCount);
  return combine(jd, t, s, c);
}

Evaluation::Evaluation(double jd0) : series_(poly_args(), (jd0 - 2451545.0) / 36525.0) {}

bool Evaluation::covers(double jd) const {
  return std::abs((jd - 2451545.0) / 36525.0 - series_.t0()) * max_rate() <= 0.05;
}

Nutation Evaluation::at(double jd) const {
  const double t = (jd - 2451545.0) / 36525.0;
  double s[kCount], c[kCount];
  series_.at(t, s, c);
  return combine(jd, t, s, c);
}

}  // namespace qoraa::nutation
