// Sine and cosine over arrays of arguments, for the long periodic series (VSOP87, the Moon,
// nutation). Branch-free, so the loops vectorise; accurate to about 1e-15 absolute for
// |x| < 1e8 rad, far below what the series themselves resolve.
#pragma once

// An AVX2/FMA copy of the loops is picked at load time where the CPU has them (GCC function
// clones over ifunc); QORAA_NO_CLONES builds the baseline x86-64 (SSE2) code only.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && defined(__ELF__) && \
    !defined(QORAA_NO_CLONES)
#define QORAA_CLONES __attribute__((target_clones("arch=x86-64-v3", "default")))
#else
#define QORAA_CLONES
#endif

// No fused multiply-adds in a function: its sums round as the plain loops they replace did.
#if defined(__GNUC__) && !defined(__clang__)
#define QORAA_NO_CONTRACT __attribute__((optimize("fp-contract=off")))
#else
#define QORAA_NO_CONTRACT
#endif

namespace qoraa::trig {

// Four doubles as one value (GCC's vector extension): lane j of a sum over i += 4 is the partial
// sum of the terms i = j mod 4, whatever the width of the registers the target has.
typedef double V4 __attribute__((vector_size(32)));

// out[i] = a[i] * cos(b[i] + c[i] * t), i < n.
void scaled_cos(const double* a, const double* b, const double* c, double t, double* out, int n);

// ca[i] = a[i] cos(b[i] + c[i] t) and sa[i] = a[i] sin(b[i] + c[i] t), i < n.
void scaled_cos_sin(const double* a, const double* b, const double* c, double t, double* ca,
                    double* sa, int n);

// out[i] = a[i] cos(phi_i + c[i] d) from ca[i] = a[i] cos(phi_i) and sa[i] = a[i] sin(phi_i):
// the angle-addition formula with the small angle's own series, exact to a few 1e-16 while
// |c[i] d| <= 0.01.
void shifted_cos(const double* ca, const double* sa, const double* c, double d, double* out, int n);

// s[i] = sin(x[i]), c[i] = cos(x[i]), i < n.
void sin_cos(const double* x, double* s, double* c, int n);

// Arguments that are polynomials of one time variable, k[j][i] the coefficient of t^j of term i:
// x_i = k0 + t (k1 + t (k2 + t (k3 + t k4))); s and c as sin_cos.
struct PolyArgs {
  const double* k[5];
};
void poly_sin_cos(const PolyArgs& args, double t, double* s, double* c, int n);

// The Taylor coefficients of sin and cos that the angle-addition steps use, as multiplications
// (a division would not vectorise).
inline constexpr double kS3 = -1.0 / 6, kS5 = 1.0 / 120, kS7 = -1.0 / 5040, kS9 = 1.0 / 362880;
inline constexpr double kC2 = -1.0 / 2, kC4 = 1.0 / 24, kC6 = -1.0 / 720, kC8 = 1.0 / 40320,
                        kC10 = -1.0 / 3628800;

// The sine and cosine of a small angle d: the series to d^9 and d^10, whose next terms are below
// 1e-19 at |d| = 0.09 rad. T is double or V4. Every series turned by angle addition (this
// file's, the Moon's, the nutation's) takes its step from here, so that all round alike.
// Always inlined: the callers are target clones, and a call from the AVX2 clone would pass V4
// under the baseline ABI in an unoptimised build.
template <class T>
__attribute__((always_inline)) inline void small_sin_cos(const T& d, T& sd, T& cd) {
  const T d2 = d * d;
  sd = d * (1 + d2 * (kS3 + d2 * (kS5 + d2 * (kS7 + d2 * kS9))));
  cd = 1 + d2 * (kC2 + d2 * (kC4 + d2 * (kC6 + d2 * (kC8 + d2 * kC10))));
}

// The same at t from the values s0, c0 at t0, by angle addition: each argument's change is the
// exact difference of its polynomial, (t - t0)(k1 + k2 (t + t0) + ...), and its sine and cosine
// come from their series. Exact to a few 1e-16 while every change stays within 0.09 rad.
void poly_sin_cos_shifted(const PolyArgs& args, double t0, double t, const double* s0,
                          const double* c0, double* s, double* c, int n);

// The largest |k1[i]|, i < n: the fastest argument's rate per unit of t, for deciding how far
// from t0 a shifted evaluation stays within its 0.09 rad.
double max_rate(const PolyArgs& args, int n);

// The sines and cosines of n polynomial arguments evaluated at t0 and turned to nearby t by
// poly_sin_cos_shifted: what a series evaluation keeps between the samples of a search.
template <int N>
class PolySeries {
 public:
  PolySeries(const PolyArgs& args, double t0) : args_(args), t0_(t0) {
    poly_sin_cos(args, t0, s0_, c0_, N);
  }
  double t0() const { return t0_; }
  const PolyArgs& args() const { return args_; }
  const double* s0() const { return s0_; }
  const double* c0() const { return c0_; }
  void at(double t, double* s, double* c) const {
    if (t == t0_) {
      for (int i = 0; i < N; ++i) {
        s[i] = s0_[i];
        c[i] = c0_[i];
      }
    } else {
      poly_sin_cos_shifted(args_, t0_, t, s0_, c0_, s, c, N);
    }
  }

 private:
  PolyArgs args_;
  double t0_;
  double s0_[N], c0_[N];
};

}  // namespace qoraa::trig
