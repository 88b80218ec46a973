#include "vsop87.h"

#include "fast_trig.h"

namespace qoraa::vsop87 {
namespace {

constexpr int kMaxTerms = 1024;  // the largest table (Saturn) has 632

// Sum of the n values from p, in four interleaved partial sums.
inline double sum(const double* p, int n) {
  double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    s0 += p[i];
    s1 += p[i + 1];
    s2 += p[i + 2];
    s3 += p[i + 3];
  }
  for (; i < n; ++i) s0 += p[i];
  return (s0 + s1) + (s2 + s3);
}

}  // namespace

Spherical evaluate(const Planet& planet, double tau) {
  int total = 0;
  for (const auto& variable : planet.counts) {
    for (int n : variable) total += n;
  }
  // Every term of all 18 series in one pass, then each series summed and Horner in tau.
  double values[kMaxTerms];
  trig::scaled_cos(planet.a, planet.b, planet.c, tau, values, total);
  double result[3];
  const double* p = values;
  for (int v = 0; v < 3; ++v) {
    double series[6];
    for (int k = 0; k < 6; ++k) {
      series[k] = sum(p, planet.counts[v][k]);
      p += planet.counts[v][k];
    }
    result[v] = series[0] +
                tau * (series[1] + tau * (series[2] + tau * (series[3] +
                                                             tau * (series[4] + tau * series[5]))));
  }
  return {result[0], result[1], result[2]};
}

}  // namespace qoraa::vsop87
