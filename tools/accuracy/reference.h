// The reference files of the error budget (testdata/ref, JSON), and the small geometry the
// comparisons share.
//
//   Reference ref("/path/to/testdata/ref");
//   for (const Json& c : ref.file("sidereal.json").at("cases")) { ... }
//
// Keys are looked up with at(), which throws naming the key: a file that lost a field stops the
// run with that name instead of measuring against a default.
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace accuracy {

using Json = nlohmann::json;

class Reference {
 public:
  explicit Reference(std::string folder) : folder_(std::move(folder)) {}
  // The parsed file, read once; throws std::runtime_error when it cannot be read.
  const Json& file(const std::string& name) const;

 private:
  std::string folder_;
  mutable std::map<std::string, std::unique_ptr<Json>> cache_;
};

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;
constexpr double kAuKm = 149597870.7;
constexpr double kDaySeconds = 86400.0;

// a - b in degrees, folded into (-180, 180].
double angle_diff_deg(double a, double b);
// Great-circle separation in degrees of two places given as (RA hours, Dec degrees).
double separation_deg(double ra1_h, double dec1, double ra2_h, double dec2);
// The year of an ISO time "YYYY-..." (also "-YYYY-...").
int year_of(const std::string& iso_time);

// Which ephemeris a reference block names in its "source": "DE405", "PyEphem" or the text as is.
std::string source_name(const std::string& source);
// "DE405 (33), PyEphem (17)" from counts by source name.
std::string sources_text(const std::map<std::string, int>& counts);

}  // namespace accuracy
