#include "nutation.h"

#include <cmath>
#include <type_traits>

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
QORAA_CLONES QORAA_NO_CONTRACT void sums(const Tables& tab, double t, const double* __restrict s,
                                         const double* __restrict c, double& dpsi, double& deps) {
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

// The sums of sums() at two moments ta and tb, their sines and cosines turned from those at t0
// by angle addition as trig::poly_sin_cos_shifted turns them, without storing them.
QORAA_CLONES
void shifted_sums(const Tables& tab, const trig::PolySeries<kCount>& series, double ta, double tb,
                  double out[4]) {
  using trig::V4;
  const double t0 = series.t0();
  const double* __restrict k1 = tab.k[1];
  const double* __restrict k2 = tab.k[2];
  const double* __restrict k3 = tab.k[3];
  const double* __restrict k4 = tab.k[4];
  const double* __restrict s0 = series.s0();
  const double* __restrict c0 = series.c0();
  const double dta = ta - t0, p2a = ta + t0, p3a = ta * ta + ta * t0 + t0 * t0,
               p4a = (ta * ta + t0 * t0) * p2a;
  const double dtb = tb - t0, p2b = tb + t0, p3b = tb * tb + tb * t0 + t0 * t0,
               p4b = (tb * tb + t0 * t0) * p2b;
  // Always inlined: the lambda is not one of the function's target clones, so a call to it from
  // the AVX2 clone would pass its 256-bit vectors under another ABI (unoptimised builds call it).
  auto term = [&](auto k1i, auto k2i, auto k3i, auto k4i, auto s0i, auto c0i, double dt, double p2,
                  double p3, double p4, auto& s, auto& c) __attribute__((always_inline)) {
    const auto d = dt * (k1i + k2i * p2 + k3i * p3 + k4i * p4);
    std::remove_const_t<decltype(d)> sd, cd;
    trig::small_sin_cos(d, sd, cd);
    s = s0i * cd + c0i * sd;
    c = c0i * cd - s0i * sd;
  };
  V4 pa = {0, 0, 0, 0}, ea = {0, 0, 0, 0}, pb = {0, 0, 0, 0}, eb = {0, 0, 0, 0};
  int i = 0;
  for (; i + 4 <= kCount; i += 4) {
    V4 vk1, vk2, vk3, vk4, vs0, vc0, a0, a1, b0, b1;
    __builtin_memcpy(&vk1, k1 + i, sizeof vk1);
    __builtin_memcpy(&vk2, k2 + i, sizeof vk2);
    __builtin_memcpy(&vk3, k3 + i, sizeof vk3);
    __builtin_memcpy(&vk4, k4 + i, sizeof vk4);
    __builtin_memcpy(&vs0, s0 + i, sizeof vs0);
    __builtin_memcpy(&vc0, c0 + i, sizeof vc0);
    __builtin_memcpy(&a0, tab.s0 + i, sizeof a0);
    __builtin_memcpy(&a1, tab.s1 + i, sizeof a1);
    __builtin_memcpy(&b0, tab.c0 + i, sizeof b0);
    __builtin_memcpy(&b1, tab.c1 + i, sizeof b1);
    V4 s, c;
    term(vk1, vk2, vk3, vk4, vs0, vc0, dta, p2a, p3a, p4a, s, c);
    pa += (a0 + a1 * ta) * s;
    ea += (b0 + b1 * ta) * c;
    term(vk1, vk2, vk3, vk4, vs0, vc0, dtb, p2b, p3b, p4b, s, c);
    pb += (a0 + a1 * tb) * s;
    eb += (b0 + b1 * tb) * c;
  }
  double pa0 = pa[0], ea0 = ea[0], pb0 = pb[0], eb0 = eb[0];
  for (; i < kCount; ++i) {
    double s, c;
    term(k1[i], k2[i], k3[i], k4[i], s0[i], c0[i], dta, p2a, p3a, p4a, s, c);
    pa0 += (tab.s0[i] + tab.s1[i] * ta) * s;
    ea0 += (tab.c0[i] + tab.c1[i] * ta) * c;
    term(k1[i], k2[i], k3[i], k4[i], s0[i], c0[i], dtb, p2b, p3b, p4b, s, c);
    pb0 += (tab.s0[i] + tab.s1[i] * tb) * s;
    eb0 += (tab.c0[i] + tab.c1[i] * tb) * c;
  }
  out[0] = (pa0 + pa[1]) + (pa[2] + pa[3]);
  out[1] = (ea0 + ea[1]) + (ea[2] + ea[3]);
  out[2] = (pb0 + pb[1]) + (pb[2] + pb[3]);
  out[3] = (eb0 + eb[1]) + (eb[2] + eb[3]);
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
  return std::abs((jd - 2451545.0) / 36525.0 - series_.t0()) * max_rate() <= 0.09;
}

Nutation Evaluation::at(double jd) const {
  const double t = (jd - 2451545.0) / 36525.0;
  double s[kCount], c[kCount];
  series_.at(t, s, c);
  return combine(jd, t, s, c);
}

void Evaluation::at(double jd_a, double jd_b, Nutation& a, Nutation& b) const {
  const double ta = (jd_a - 2451545.0) / 36525.0;
  const double tb = (jd_b - 2451545.0) / 36525.0;
  double sums[4];
  shifted_sums(tables(), series_, ta, tb, sums);
  a.dpsi_arcsec = sums[0];
  a.deps_arcsec = sums[1];
  a.mean_eps_deg = mean_obliquity(jd_a);
  a.true_eps_deg = a.mean_eps_deg + a.deps_arcsec / 3600.0;
  b.dpsi_arcsec = sums[2];
  b.deps_arcsec = sums[3];
  b.mean_eps_deg = mean_obliquity(jd_b);
  b.true_eps_deg = b.mean_eps_deg + b.deps_arcsec / 3600.0;
}

}  // namespace qoraa::nutation
