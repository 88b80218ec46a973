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

Nutation combine(double jd, double t, const double* s, const double* c) {
  const Tables& tab = tables();
  // Four interleaved partial sums each: independent chains of adds instead of one long one.
  const double* s0 = tab.s0;
  const double* s1 = tab.s1;
  const double* c0 = tab.c0;
  const double* c1 = tab.c1;
  double p0 = 0, p1 = 0, p2 = 0, p3 = 0, e0 = 0, e1 = 0, e2 = 0, e3 = 0;
  int i = 0;
  for (; i + 4 <= kCount; i += 4) {
    p0 += (s0[i] + s1[i] * t) * s[i];
    p1 += (s0[i + 1] + s1[i + 1] * t) * s[i + 1];
    p2 += (s0[i + 2] + s1[i + 2] * t) * s[i + 2];
    p3 += (s0[i + 3] + s1[i + 3] * t) * s[i + 3];
    e0 += (c0[i] + c1[i] * t) * c[i];
    e1 += (c0[i + 1] + c1[i + 1] * t) * c[i + 1];
    e2 += (c0[i + 2] + c1[i + 2] * t) * c[i + 2];
    e3 += (c0[i + 3] + c1[i + 3] * t) * c[i + 3];
  }
  for (; i < kCount; ++i) {
    p0 += (s0[i] + s1[i] * t) * s[i];
    e0 += (c0[i] + c1[i] * t) * c[i];
  }
  const double dpsi = (p0 + p1) + (p2 + p3);
  const double deps = (e0 + e1) + (e2 + e3);
  Nutation out;
  out.dpsi_arcsec = dpsi;
  out.deps_arcsec = deps;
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
