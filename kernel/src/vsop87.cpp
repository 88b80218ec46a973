#include "vsop87.h"

#include <cmath>

#include "fast_trig.h"

namespace qoraa::vsop87 {
namespace {

// Sum of the n values from p, in eight interleaved partial sums (independent chains of adds).
inline double sum(const double* p, int n) {
  double s[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    for (int j = 0; j < 8; ++j)
      s[j] += p[i + j];
  }
  for (; i < n; ++i)
    s[0] += p[i];
  return ((s[0] + s[1]) + (s[2] + s[3])) + ((s[4] + s[5]) + (s[6] + s[7]));
}

int term_count(const Planet& planet) {
  int total = 0;
  for (const auto& variable : planet.counts) {
    for (int n : variable)
      total += n;
  }
  return total;
}

// Each series summed from the term values, then L, B, R by Horner in tau.
Spherical combine(const Planet& planet, const double* values, double tau) {
  double result[3];
  const double* p = values;
  for (int v = 0; v < 3; ++v) {
    double series[6];
    for (int k = 0; k < 6; ++k) {
      series[k] = sum(p, planet.counts[v][k]);
      p += planet.counts[v][k];
    }
    result[v] = series[0] +
                tau * (series[1] +
                       tau * (series[2] + tau * (series[3] + tau * (series[4] + tau * series[5]))));
  }
  return {result[0], result[1], result[2]};
}

}  // namespace

Spherical evaluate(const Planet& planet, double tau) {
  // Every term of all 18 series in one vectorised pass, then the sums.
  double values[kMaxTerms];
  trig::scaled_cos(planet.a, planet.b, planet.c, tau, values, term_count(planet));
  return combine(planet, values, tau);
}

Evaluation::Evaluation(const Planet& planet, double tau0)
    : planet_(planet), tau0_(tau0), total_(term_count(planet)) {
  trig::scaled_cos_sin(planet.a, planet.b, planet.c, tau0, ca_, sa_, total_);
  base_ = combine(planet, ca_, tau0);
}

Spherical Evaluation::at(double tau) const {
  if (tau == tau0_) return base_;
  const double shift = tau - tau0_;
  if (std::abs(shift) * planet_.max_frequency > 0.01) return evaluate(planet_, tau);
  double values[kMaxTerms];
  trig::shifted_cos(ca_, sa_, planet_.c, shift, values, total_);
  return combine(planet_, values, tau);
}

}  // namespace qoraa::vsop87
