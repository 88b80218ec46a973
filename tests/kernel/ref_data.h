// Reading the reference files of ../shared/testdata/ref (JSON) and unit-aware matchers.
//
//   const Json& ref = ref_data::load("positions.json");
//   for (const Json& c : ref.at("cases")) { double jd = c.at("jd_utc").get<double>(); }
//   EXPECT_ANGLE_NEAR(ra_deg, ref_ra_deg, 2_arcsec);
//
// Look keys up with at(): it throws, naming the key, where a const operator[] on a missing key
// is undefined.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace ref_data {

using Json = nlohmann::json;

// The parsed reference file, read once per process.
inline const Json& load(const std::string& name) {
  static std::map<std::string, std::unique_ptr<Json>> cache;
  auto& slot = cache[name];
  if (!slot) {
    std::ifstream in(std::string(QV_SHARED_DIR) + "/testdata/ref/" + name);
    if (!in) throw std::runtime_error("cannot open reference file " + name);
    slot = std::make_unique<Json>(Json::parse(in));
  }
  return *slot;
}

}  // namespace ref_data

// Units for tolerances: angles in degrees, times in seconds or days as stated by the suffix.
constexpr double operator""_arcsec(long double v) {
  return static_cast<double>(v) / 3600.0;
}
constexpr double operator""_arcsec(unsigned long long v) {
  return static_cast<double>(v) / 3600.0;
}
constexpr double operator""_deg(long double v) {
  return static_cast<double>(v);
}
constexpr double operator""_deg(unsigned long long v) {
  return static_cast<double>(v);
}

// Difference of two angles in degrees, folded into (-180, 180].
inline double angle_diff_deg(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

// Great-circle separation in degrees of two (RA hours, Dec degrees) places.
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

#define EXPECT_ANGLE_NEAR(a, b, tol_deg) EXPECT_LE(std::abs(angle_diff_deg((a), (b))), (tol_deg))
