#include "moon.h"

#include <array>
#include <cmath>
#include <type_traits>

#include "angles.h"
#include "fast_trig.h"

namespace qoraa::moon {
namespace {

constexpr int kTable = 60;
constexpr int kAdditive = 9;
constexpr int kCount = 2 * kTable + kAdditive;
static_assert(kCount == Evaluation::kArguments);

// Meeus 47.1 to 47.5 and the arguments A1, A2, A3, as polynomials in T (degrees, T^0..T^4).
using Poly = std::array<double, 5>;
constexpr Poly kLp = {218.3164477, 481267.88123421, -0.0015786, 1.0 / 538841, -1.0 / 65194000};
constexpr Poly kD = {297.8501921, 445267.1114034, -0.0018819, 1.0 / 545868, -1.0 / 113065000};
constexpr Poly kM = {357.5291092, 35999.0502909, -0.0001536, 1.0 / 24490000, 0};
constexpr Poly kMp = {134.9633964, 477198.8675055, 0.0087414, 1.0 / 69699, -1.0 / 14712000};
constexpr Poly kF = {93.2720950, 483202.0175233, -0.0036539, -1.0 / 3526000, 1.0 / 863310000};
constexpr Poly kA1 = {119.75, 131.849, 0, 0, 0};
constexpr Poly kA2 = {53.09, 479264.290, 0, 0, 0};
constexpr Poly kA3 = {313.45, 481266.484, 0, 0, 0};

Poly combine(double d, double m, double mp, double f) {
  Poly p{};
  for (int j = 0; j < 5; ++j)
    p[j] = d * kD[j] + m * kM[j] + mp * kMp[j] + f * kF[j];
  return p;
}
Poly sum(const Poly& a, double sa, const Poly& b, double sb) {
  Poly p{};
  for (int j = 0; j < 5; ++j)
    p[j] = sa * a[j] + sb * b[j];
  return p;
}

// All 129 sine arguments (the two tables, then the additive terms of Venus, Jupiter and the
// Earth's flattening) as polynomials in T in radians, laid out for the vectorised loop.
struct Tables {
  double k[5][kCount];
  int e_power[2 * kTable];  // |multiple of M|: the eccentricity factor E^|m|
  // The coefficients, and the factor E^|m| as w0 + w1 E + w2 E^2 with one weight 1 and the others
  // 0 (exact, and without a table look-up in the vectorised loop): longitude and distance, then
  // latitude.
  double l[kTable], r[kTable], b[kTable];
  double w[3][2 * kTable];
  Tables() {
    auto put = [this](int i, const Poly& p) {
      for (int j = 0; j < 5; ++j)
        k[j][i] = p[j] * kDegToRad;
    };
    for (int i = 0; i < kTable; ++i) {
      const LonDistTerm& a = kLonDistTerms[i];
      put(i, combine(a.d, a.m, a.mp, a.f));
      e_power[i] = static_cast<int>(std::abs(a.m));
      const LatTerm& b = kLatTerms[i];
      put(kTable + i, combine(b.d, b.m, b.mp, b.f));
      e_power[kTable + i] = static_cast<int>(std::abs(b.m));
      l[i] = a.l;
      r[i] = a.r;
      this->b[i] = b.b;
    }
    for (int i = 0; i < 2 * kTable; ++i)
      for (int p = 0; p < 3; ++p)
        w[p][i] = e_power[i] == p ? 1.0 : 0.0;
    int i = 2 * kTable;
    put(i++, kA1);                   // longitude: 3958 sin A1
    put(i++, sum(kLp, 1, kF, -1));   //            1962 sin(L' - F)
    put(i++, kA2);                   //             318 sin A2
    put(i++, kLp);                   // latitude: -2235 sin L'
    put(i++, kA3);                   //             382 sin A3
    put(i++, sum(kA1, 1, kF, -1));   //             175 sin(A1 - F)
    put(i++, sum(kA1, 1, kF, 1));    //             175 sin(A1 + F)
    put(i++, sum(kLp, 1, kMp, -1));  //             127 sin(L' - M')
    put(i++, sum(kLp, 1, kMp, 1));   //            -115 sin(L' + M')
  }
};

const Tables& tables() {
  static const Tables t;
  return t;
}

// The three table sums, each in four interleaved partial sums (term i into sum i mod 4): sum
// l E^|m| sin arg, sum r E^|m| cos arg and sum b E^|m| sin arg.
QORAA_CLONES QORAA_NO_CONTRACT void sums(const Tables& tab, double e, const double* __restrict s,
                                         const double* __restrict c, double& sum_l, double& sum_r,
                                         double& sum_b) {
  using trig::V4;
  static_assert(kTable % 4 == 0);
  const double e2 = e * e;
  V4 pl = {0, 0, 0, 0}, pr = {0, 0, 0, 0}, pb = {0, 0, 0, 0};
  for (int i = 0; i < kTable; i += 4) {
    V4 w0, w1, w2, u0, u1, u2, l, r, b, x, y, z;
    __builtin_memcpy(&w0, tab.w[0] + i, sizeof w0);
    __builtin_memcpy(&w1, tab.w[1] + i, sizeof w1);
    __builtin_memcpy(&w2, tab.w[2] + i, sizeof w2);
    __builtin_memcpy(&u0, tab.w[0] + kTable + i, sizeof u0);
    __builtin_memcpy(&u1, tab.w[1] + kTable + i, sizeof u1);
    __builtin_memcpy(&u2, tab.w[2] + kTable + i, sizeof u2);
    __builtin_memcpy(&l, tab.l + i, sizeof l);
    __builtin_memcpy(&r, tab.r + i, sizeof r);
    __builtin_memcpy(&b, tab.b + i, sizeof b);
    __builtin_memcpy(&x, s + i, sizeof x);
    __builtin_memcpy(&y, c + i, sizeof y);
    __builtin_memcpy(&z, s + kTable + i, sizeof z);
    const V4 ef = w0 + w1 * e + w2 * e2;
    const V4 efb = u0 + u1 * e + u2 * e2;
    pl += l * ef * x;
    pr += r * ef * y;
    pb += b * efb * z;
  }
  sum_l = (pl[0] + pl[1]) + (pl[2] + pl[3]);
  sum_r = (pr[0] + pr[1]) + (pr[2] + pr[3]);
  sum_b = (pb[0] + pb[1]) + (pb[2] + pb[3]);
}

// sums() and the sines of the additive terms at t, the sines and cosines turned from those at t0
// by angle addition as trig::poly_sin_cos_shifted turns them, without storing them.
QORAA_CLONES
void shifted_sums(const Tables& tab, const trig::PolySeries<kCount>& series, double t, double e,
                  double out[3], double* __restrict add) {
  using trig::V4;
  const double t0 = series.t0();
  const double* __restrict s0 = series.s0();
  const double* __restrict c0 = series.c0();
  const double dt = t - t0, p2 = t + t0, p3 = t * t + t * t0 + t0 * t0, p4 = (t * t + t0 * t0) * p2;
  auto term = [&](const double* k1, const double* k2, const double* k3, const double* k4,
                  const double* sa, const double* ca, auto& s, auto& c) {
    using T = std::remove_reference_t<decltype(s)>;
    T v1, v2, v3, v4, vs, vc;
    __builtin_memcpy(&v1, k1, sizeof v1);
    __builtin_memcpy(&v2, k2, sizeof v2);
    __builtin_memcpy(&v3, k3, sizeof v3);
    __builtin_memcpy(&v4, k4, sizeof v4);
    __builtin_memcpy(&vs, sa, sizeof vs);
    __builtin_memcpy(&vc, ca, sizeof vc);
    const T d = dt * (v1 + v2 * p2 + v3 * p3 + v4 * p4);
    T sd, cd;
    trig::small_sin_cos(d, sd, cd);
    s = vs * cd + vc * sd;
    c = vc * cd - vs * sd;
  };
  const double e2 = e * e;
  V4 pl = {0, 0, 0, 0}, pr = {0, 0, 0, 0}, pb = {0, 0, 0, 0};
  for (int i = 0; i < kTable; i += 4) {
    V4 x, y, z, unused;
    term(tab.k[1] + i, tab.k[2] + i, tab.k[3] + i, tab.k[4] + i, s0 + i, c0 + i, x, y);
    const int j = kTable + i;
    term(tab.k[1] + j, tab.k[2] + j, tab.k[3] + j, tab.k[4] + j, s0 + j, c0 + j, z, unused);
    V4 w0, w1, w2, u0, u1, u2, l, r, b;
    __builtin_memcpy(&w0, tab.w[0] + i, sizeof w0);
    __builtin_memcpy(&w1, tab.w[1] + i, sizeof w1);
    __builtin_memcpy(&w2, tab.w[2] + i, sizeof w2);
    __builtin_memcpy(&u0, tab.w[0] + j, sizeof u0);
    __builtin_memcpy(&u1, tab.w[1] + j, sizeof u1);
    __builtin_memcpy(&u2, tab.w[2] + j, sizeof u2);
    __builtin_memcpy(&l, tab.l + i, sizeof l);
    __builtin_memcpy(&r, tab.r + i, sizeof r);
    __builtin_memcpy(&b, tab.b + i, sizeof b);
    const V4 ef = w0 + w1 * e + w2 * e2;
    const V4 efb = u0 + u1 * e + u2 * e2;
    pl += l * ef * x;
    pr += r * ef * y;
    pb += b * efb * z;
  }
  out[0] = (pl[0] + pl[1]) + (pl[2] + pl[3]);
  out[1] = (pr[0] + pr[1]) + (pr[2] + pr[3]);
  out[2] = (pb[0] + pb[1]) + (pb[2] + pb[3]);
  for (int i = 0; i < kAdditive; ++i) {
    const int j = 2 * kTable + i;
    double c;
    term(tab.k[1] + j, tab.k[2] + j, tab.k[3] + j, tab.k[4] + j, s0 + j, c0 + j, add[i], c);
  }
}

// The place from the three table sums and the sines of the additive terms at T.
Place place(double t, double sum_l, double sum_r, double sum_b, const double* add) {
  sum_l += 3958 * add[0] + 1962 * add[1] + 318 * add[2];
  sum_b +=
      -2235 * add[3] + 382 * add[4] + 175 * add[5] + 175 * add[6] + 127 * add[7] - 115 * add[8];

  const double lp = kLp[0] + t * (kLp[1] + t * (kLp[2] + t * (kLp[3] + t * kLp[4])));
  Place out;
  out.lon_deg = reduce_degrees(lp + sum_l / 1e6);
  out.lat_deg = sum_b / 1e6;
  out.distance_km = 385000.56 + sum_r / 1000.0;
  return out;
}

// The place from the sines and cosines of all the arguments at T.
Place combine(double t, const double* s, const double* c) {
  const double e = 1.0 - t * (0.002516 + t * 0.0000074);
  double sum_l, sum_r, sum_b;
  sums(tables(), e, s, c, sum_l, sum_r, sum_b);
  return place(t, sum_l, sum_r, sum_b, s + 2 * kTable);
}

trig::PolyArgs poly_args() {
  const Tables& tab = tables();
  return {{tab.k[0], tab.k[1], tab.k[2], tab.k[3], tab.k[4]}};
}

// The fastest argument's rate (4 M' and its like), radians per century, with a margin for the
// T^2 terms.
double max_rate() {
  static const double rate = trig::max_rate(poly_args(), kCount) * 1.001;
  return rate;
}

}  // namespace

Arguments arguments(double jde) {
  const double t = (jde - 2451545.0) / 36525.0;
  auto at = [t](const Poly& p) { return p[0] + t * (p[1] + t * (p[2] + t * (p[3] + t * p[4]))); };
  constexpr Poly kOmega = {125.0445479, -1934.1362891, 0.0020754, 1.0 / 467441, -1.0 / 60616000};
  return {at(kD), at(kM), at(kMp), at(kF), at(kOmega), 1.0 - t * (0.002516 + t * 0.0000074)};
}

Place geocentric(double jde) {
  const double t = (jde - 2451545.0) / 36525.0;
  double s[kCount], c[kCount];
  trig::poly_sin_cos(poly_args(), t, s, c, kCount);
  return combine(t, s, c);
}

Evaluation::Evaluation(double jde0) : series_(poly_args(), (jde0 - 2451545.0) / 36525.0) {}

bool Evaluation::covers(double jde) const {
  return std::abs((jde - 2451545.0) / 36525.0 - series_.t0()) * max_rate() <= 0.09;
}

Place Evaluation::at(double jde) const {
  const double t = (jde - 2451545.0) / 36525.0;
  const double e = 1.0 - t * (0.002516 + t * 0.0000074);
  double sums[3], add[kAdditive];
  shifted_sums(tables(), series_, t, e, sums, add);
  return place(t, sums[0], sums[1], sums[2], add);
}

}  // namespace qoraa::moon
