// Reading the reference files of ../shared/testdata/ref (JSON) and unit-aware matchers.
//
//   const Json& ref = ref_data::load("positions.json");
//   for (const Json& c : ref["cases"].items()) { double jd = c["jd_utc"].num(); }
//   EXPECT_ANGLE_NEAR(ra_deg, ref_ra_deg, 2_arcsec);
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace ref_data {

// A parsed JSON value: null, bool, number, string, array or object.
class Json {
 public:
  enum class Kind { Null, Bool, Number, String, Array, Object };

  Kind kind() const { return kind_; }
  bool has(const std::string& key) const { return kind_ == Kind::Object && object_.count(key) > 0; }
  const Json& operator[](const std::string& key) const {
    auto it = object_.find(key);
    if (it == object_.end()) throw std::runtime_error("missing key " + key);
    return it->second;
  }
  const Json& operator[](std::size_t i) const { return array_.at(i); }
  double num() const {
    if (kind_ != Kind::Number) throw std::runtime_error("not a number");
    return number_;
  }
  int integer() const { return static_cast<int>(std::lround(num())); }
  const std::string& str() const { return string_; }
  bool is_null() const { return kind_ == Kind::Null; }
  const std::vector<Json>& items() const { return array_; }
  const std::map<std::string, Json>& members() const { return object_; }
  std::size_t size() const { return kind_ == Kind::Array ? array_.size() : object_.size(); }

  static Json parse(const std::string& text) {
    std::size_t pos = 0;
    Json value = parse_value(text, pos);
    return value;
  }

 private:
  static void skip(const std::string& s, std::size_t& p) {
    while (p < s.size() && (s[p] == ' ' || s[p] == '\n' || s[p] == '\r' || s[p] == '\t'))
      ++p;
  }
  static std::string parse_string(const std::string& s, std::size_t& p) {
    std::string out;
    ++p;  // opening quote
    while (p < s.size() && s[p] != '"') {
      if (s[p] == '\\') {
        ++p;
        const char e = s[p];
        if (e == 'u') {
          out += '?';  // the reference files use \u only in prose
          p += 4;
        } else {
          out += (e == 'n') ? '\n' : (e == 't') ? '\t' : e;
        }
      } else {
        out += s[p];
      }
      ++p;
    }
    ++p;  // closing quote
    return out;
  }
  static Json parse_value(const std::string& s, std::size_t& p) {
    skip(s, p);
    Json v;
    const char c = s.at(p);
    if (c == '{') {
      v.kind_ = Kind::Object;
      ++p;
      skip(s, p);
      if (s[p] == '}') {
        ++p;
        return v;
      }
      while (true) {
        skip(s, p);
        std::string key = parse_string(s, p);
        skip(s, p);
        ++p;  // ':'
        v.object_.emplace(std::move(key), parse_value(s, p));
        skip(s, p);
        if (s[p] == ',') {
          ++p;
          continue;
        }
        ++p;  // '}'
        return v;
      }
    }
    if (c == '[') {
      v.kind_ = Kind::Array;
      ++p;
      skip(s, p);
      if (s[p] == ']') {
        ++p;
        return v;
      }
      while (true) {
        v.array_.push_back(parse_value(s, p));
        skip(s, p);
        if (s[p] == ',') {
          ++p;
          continue;
        }
        ++p;  // ']'
        return v;
      }
    }
    if (c == '"') {
      v.kind_ = Kind::String;
      v.string_ = parse_string(s, p);
      return v;
    }
    if (s.compare(p, 4, "true") == 0 || s.compare(p, 5, "false") == 0) {
      v.kind_ = Kind::Bool;
      v.number_ = s[p] == 't';
      p += s[p] == 't' ? 4 : 5;
      return v;
    }
    if (s.compare(p, 4, "null") == 0) {
      p += 4;
      return v;
    }
    v.kind_ = Kind::Number;
    std::size_t used = 0;
    v.number_ = std::stod(s.substr(p, 40), &used);
    p += used;
    return v;
  }

  Kind kind_ = Kind::Null;
  double number_ = 0;
  std::string string_;
  std::vector<Json> array_;
  std::map<std::string, Json> object_;
};

// The parsed reference file, read once per process.
inline const Json& load(const std::string& name) {
  static std::map<std::string, std::unique_ptr<Json>> cache;
  auto& slot = cache[name];
  if (!slot) {
    std::ifstream in(std::string(QV_SHARED_DIR) + "/testdata/ref/" + name);
    if (!in) throw std::runtime_error("cannot open reference file " + name);
    std::stringstream buffer;
    buffer << in.rdbuf();
    slot = std::make_unique<Json>(Json::parse(buffer.str()));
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
