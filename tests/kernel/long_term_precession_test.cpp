// The long-term precession against the IAU 2006 precession (Capitaine et al. 2003), which it
// reproduces near J2000, and the frame bias against the IAU 2006 pole of date in the GCRS.
#include "long_term_precession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace qoraa;

constexpr double kAs = 3.141592653589793 / 180.0 / 3600.0;

Matrix3 rot1(double a) {
  const double c = std::cos(a), s = std::sin(a);
  return {{{1, 0, 0}, {0, c, s}, {0, -s, c}}};
}
Matrix3 rot3(double a) {
  const double c = std::cos(a), s = std::sin(a);
  return {{{c, s, 0}, {-s, c, 0}, {0, 0, 1}}};
}

// IAU 2006: P = R3(χA) R1(−ωA) R3(−ψA) R1(ε0).
Matrix3 iau2006_precession(double t) {
  const double psi =
      (5038.481507 + (-1.0790069 + (-0.00114045 + (0.000132851 - 0.0000000951 * t) * t) * t) * t) *
      t;
  const double omega =
      84381.406 +
      (-0.025754 + (0.0512623 + (-0.00772503 + (-0.000000467 + 0.0000003337 * t) * t) * t) * t) * t;
  const double chi =
      (10.556403 + (-2.3814292 + (-0.00121197 + (0.000170663 - 0.0000000560 * t) * t) * t) * t) * t;
  return rot3(chi * kAs) * rot1(-omega * kAs) * rot3(-psi * kAs) * rot1(84381.406 * kAs);
}

double largest_difference_arcsec(const Matrix3& a, const Matrix3& b) {
  double worst = 0;
  for (int i = 0; i < 3; ++i) {
    const Vector3 d = a.r[i] - b.r[i];
    worst = std::max({worst, std::abs(d.x), std::abs(d.y), std::abs(d.z)});
  }
  return worst / kAs;
}

TEST(LongTermPrecession, ReproducesTheIau2006PrecessionNearJ2000) {
  struct Case {
    double t, tolerance_arcsec;
  };
  // Within two centuries the two part by a few milliarcseconds at most; ten centuries out by a
  // few hundredths of an arcsecond.
  for (const Case& c : {Case{-2, 0.003}, Case{-0.37, 0.001}, Case{0.25, 0.001}, Case{2, 0.003},
                        Case{-10, 0.1}, Case{10, 0.1}}) {
    EXPECT_LE(
        largest_difference_arcsec(long_term_precession::precession(c.t), iau2006_precession(c.t)),
        c.tolerance_arcsec)
        << "t = " << c.t;
  }
  EXPECT_LE(largest_difference_arcsec(long_term_precession::precession(0),
                                      {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}),
            0.0001);
}

// The last row of the bias-precession matrix is the mean pole of date in the ICRS: the IAU 2006
// X and Y, whose constant terms are the frame bias.
TEST(LongTermPrecession, FrameBiasPutsThePoleOfDateWhereIau2006Does) {
  for (double t : {-1.5, 0.0, 0.24, 1.0}) {
    const Vector3 pole = long_term_precession::bias_precession(t).r[2];
    const double x =
        -0.016617 + (2004.191898 + (-0.4297829 + (-0.19861834 + 0.000007578 * t) * t) * t) * t;
    const double y =
        -0.006951 + (-0.025896 + (-22.4072747 + (0.00190059 + 0.001112526 * t) * t) * t) * t;
    EXPECT_NEAR(pole.x / kAs, x, 0.002) << "t = " << t;
    EXPECT_NEAR(pole.y / kAs, y, 0.002) << "t = " << t;
  }
}

}  // namespace
