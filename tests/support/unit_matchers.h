// Tolerances that carry their unit, and matchers that report a miss in that unit.
//
// What it does: literals for angles (_deg, _arcmin, _arcsec), durations (_s, _min, _h) and
// distances (_km, _m), each its own type, so that a time cannot be checked against an angle's
// tolerance; EXPECT_/ASSERT_ macros that compare degrees (the difference folded into
// (-180, 180], so 359.9999 and 0.0001 are 0.72 arcsec apart), Julian Days (the difference in
// seconds) and kilometres, and whose failure message gives the difference and the tolerance in
// the tolerance's unit. What it does not do: relative tolerances, or hours of right ascension
// (compare RA x 15 as degrees).
//
//   EXPECT_ANGLE_NEAR(lon_deg, ref_lon_deg, 2_arcsec);
//   EXPECT_TIME_NEAR(event_jd, ref_jd, 60_s) << "Moon rise";
//   EXPECT_DISTANCE_NEAR(perigee_km, ref_km, 20_km);
//   EXPECT_ANGLE_WITHIN(separation_deg(ra, dec, ref_ra, ref_dec), 45_arcsec);
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace unit_matchers {

struct Angle {
  double deg;
};
struct Duration {
  double seconds;
};
struct Distance {
  double km;
};

// The difference a - b of two angles in degrees, folded into (-180, 180].
inline double angle_diff_deg(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

// The great-circle separation in degrees of two places given as (RA hours, Dec degrees).
inline double separation_deg(double ra1_h, double dec1, double ra2_h, double dec2) {
  constexpr double r = 3.14159265358979323846 / 180.0;
  const double a1 = ra1_h * 15 * r, a2 = ra2_h * 15 * r, d1 = dec1 * r, d2 = dec2 * r;
  // Vincenty's form: well conditioned at tiny separations.
  const double da = a2 - a1;
  const double num =
      std::hypot(std::cos(d2) * std::sin(da),
                 std::cos(d1) * std::sin(d2) - std::sin(d1) * std::cos(d2) * std::cos(da));
  const double den = std::sin(d1) * std::sin(d2) + std::cos(d1) * std::cos(d2) * std::cos(da);
  return std::atan2(num, den) / r;
}

namespace detail {

inline std::string printed(const char* fmt, double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, fmt, v);
  return buffer;
}

// Arcseconds, with degrees beside them once they stop being small.
inline std::string arcsec_text(double deg) {
  std::string s = printed("%.4g arcsec", deg * 3600);
  if (std::abs(deg) >= 1.0 / 60) s += printed(" (%.6g deg)", deg);
  return s;
}

// Seconds, with minutes beside them past a few minutes.
inline std::string seconds_text(double s) {
  std::string out = printed("%.4g s", s);
  if (std::abs(s) >= 180) out += printed(" (%.4g min)", s / 60);
  return out;
}

inline ::testing::AssertionResult miss(const char* a_expr, const char* b_expr, const char* tol_expr,
                                       const std::string& a, const std::string& b,
                                       const std::string& diff, const std::string& tol) {
  return ::testing::AssertionFailure()
         << a_expr << " and " << b_expr << " differ by " << diff << ", more than " << tol_expr
         << " = " << tol << "\n  " << a_expr << " = " << a << "\n  " << b_expr << " = " << b;
}

}  // namespace detail

inline ::testing::AssertionResult angle_near(const char* a_expr, const char* b_expr,
                                             const char* tol_expr, double a_deg, double b_deg,
                                             Angle tol) {
  const double d = angle_diff_deg(a_deg, b_deg);
  if (std::abs(d) <= tol.deg) return ::testing::AssertionSuccess();
  return detail::miss(a_expr, b_expr, tol_expr, detail::printed("%.9f deg", a_deg),
                      detail::printed("%.9f deg", b_deg), detail::arcsec_text(d),
                      detail::arcsec_text(tol.deg));
}

inline ::testing::AssertionResult angle_within(const char* value_expr, const char* tol_expr,
                                               double value_deg, Angle tol) {
  if (std::abs(value_deg) <= tol.deg) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << value_expr << " is " << detail::arcsec_text(value_deg) << ", more than " << tol_expr
         << " = " << detail::arcsec_text(tol.deg);
}

inline ::testing::AssertionResult time_near(const char* a_expr, const char* b_expr,
                                            const char* tol_expr, double a_jd, double b_jd,
                                            Duration tol) {
  const double d = (a_jd - b_jd) * 86400.0;
  if (std::abs(d) <= tol.seconds) return ::testing::AssertionSuccess();
  return detail::miss(a_expr, b_expr, tol_expr, detail::printed("JD %.6f", a_jd),
                      detail::printed("JD %.6f", b_jd), detail::seconds_text(d),
                      detail::seconds_text(tol.seconds));
}

inline ::testing::AssertionResult distance_near(const char* a_expr, const char* b_expr,
                                                const char* tol_expr, double a_km, double b_km,
                                                Distance tol) {
  const double d = a_km - b_km;
  if (std::abs(d) <= tol.km) return ::testing::AssertionSuccess();
  return detail::miss(a_expr, b_expr, tol_expr, detail::printed("%.3f km", a_km),
                      detail::printed("%.3f km", b_km), detail::printed("%.4g km", d),
                      detail::printed("%.4g km", tol.km));
}

inline namespace literals {

constexpr Angle operator""_deg(long double v) {
  return {static_cast<double>(v)};
}
constexpr Angle operator""_deg(unsigned long long v) {
  return {static_cast<double>(v)};
}
constexpr Angle operator""_arcmin(long double v) {
  return {static_cast<double>(v) / 60.0};
}
constexpr Angle operator""_arcmin(unsigned long long v) {
  return {static_cast<double>(v) / 60.0};
}
constexpr Angle operator""_arcsec(long double v) {
  return {static_cast<double>(v) / 3600.0};
}
constexpr Angle operator""_arcsec(unsigned long long v) {
  return {static_cast<double>(v) / 3600.0};
}

constexpr Duration operator""_s(long double v) {
  return {static_cast<double>(v)};
}
constexpr Duration operator""_s(unsigned long long v) {
  return {static_cast<double>(v)};
}
constexpr Duration operator""_min(long double v) {
  return {static_cast<double>(v) * 60.0};
}
constexpr Duration operator""_min(unsigned long long v) {
  return {static_cast<double>(v) * 60.0};
}
constexpr Duration operator""_h(long double v) {
  return {static_cast<double>(v) * 3600.0};
}
constexpr Duration operator""_h(unsigned long long v) {
  return {static_cast<double>(v) * 3600.0};
}

constexpr Distance operator""_km(long double v) {
  return {static_cast<double>(v)};
}
constexpr Distance operator""_km(unsigned long long v) {
  return {static_cast<double>(v)};
}
constexpr Distance operator""_m(long double v) {
  return {static_cast<double>(v) / 1000.0};
}
constexpr Distance operator""_m(unsigned long long v) {
  return {static_cast<double>(v) / 1000.0};
}

}  // namespace literals
}  // namespace unit_matchers

using namespace unit_matchers::literals;
using unit_matchers::angle_diff_deg;
using unit_matchers::separation_deg;

// Angles in degrees, the difference folded into (-180, 180]; the tolerance an Angle.
#define EXPECT_ANGLE_NEAR(a, b, tol) EXPECT_PRED_FORMAT3(::unit_matchers::angle_near, a, b, tol)
#define ASSERT_ANGLE_NEAR(a, b, tol) ASSERT_PRED_FORMAT3(::unit_matchers::angle_near, a, b, tol)
// An angle already formed as a difference or a separation, in degrees: |value| <= tol.
#define EXPECT_ANGLE_WITHIN(value, tol) \
  EXPECT_PRED_FORMAT2(::unit_matchers::angle_within, value, tol)
// Julian Days; the tolerance a Duration.
#define EXPECT_TIME_NEAR(a, b, tol) EXPECT_PRED_FORMAT3(::unit_matchers::time_near, a, b, tol)
#define ASSERT_TIME_NEAR(a, b, tol) ASSERT_PRED_FORMAT3(::unit_matchers::time_near, a, b, tol)
// Kilometres; the tolerance a Distance.
#define EXPECT_DISTANCE_NEAR(a, b, tol) \
  EXPECT_PRED_FORMAT3(::unit_matchers::distance_near, a, b, tol)
