#include "nutation.h"

#include "angles.h"
#include "fast_trig.h"

namespace qoraa::nutation {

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

Nutation at(double jd) {
  const double t = (jd - 2451545.0) / 36525.0;
  // Fundamental arguments of Meeus ch. 22, degrees.
  const double d = 297.85036 + t * (445267.111480 + t * (-0.0019142 + t / 189474.0));
  const double m = 357.52772 + t * (35999.050340 + t * (-0.0001603 - t / 300000.0));
  const double mp = 134.96298 + t * (477198.867398 + t * (0.0086972 + t / 56250.0));
  const double f = 93.27191 + t * (483202.017538 + t * (-0.0036825 + t / 327270.0));
  const double om = 125.04452 + t * (-1934.136261 + t * (0.0020708 + t / 450000.0));

  constexpr int n = 63;
  double arg[n], s[n], c[n];
  for (int i = 0; i < n; ++i) {
    const Term& k = kTerms[i];
    arg[i] = (k.d * d + k.m * m + k.mp * mp + k.f * f + k.om * om) * kDegToRad;
  }
  trig::sin_cos(arg, s, c, n);
  double dpsi = 0, deps = 0;
  for (int i = 0; i < n; ++i) {
    const Term& k = kTerms[i];
    dpsi += (k.s0 + k.s1 * t) * s[i];
    deps += (k.c0 + k.c1 * t) * c[i];
  }
  Nutation out;
  out.dpsi_arcsec = dpsi * 1e-4;
  out.deps_arcsec = deps * 1e-4;
  out.mean_eps_deg = mean_obliquity(jd);
  out.true_eps_deg = out.mean_eps_deg + out.deps_arcsec / 3600.0;
  return out;
}

}  // namespace qoraa::nutation
