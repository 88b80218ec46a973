// Sine and cosine over arrays of arguments, for the long periodic series (VSOP87, the Moon,
// nutation). Branch-free, so the loops vectorise; accurate to about 1e-15 absolute for
// |x| < 1e8 rad, far below what the series themselves resolve.
#pragma once

namespace qoraa::trig {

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

// The same at t from the values s0, c0 at t0, by angle addition: each argument's change is the
// exact difference of its polynomial, (t - t0)(k1 + k2 (t + t0) + ...), and its sine and cosine
// come from their series. Exact to a few 1e-16 while every change stays within 0.05 rad.
void poly_sin_cos_shifted(const PolyArgs& args, double t0, double t, const double* s0,
                          const double* c0, double* s, double* c, int n);

}  // namespace qoraa::trig
