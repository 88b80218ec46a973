/*
 * Loads and parses a reference file on first request and serves it from memory afterwards, beside
 * stateless helpers for angles, years and source labels. The cache inside a Reference is the only
 * state, and the documents it returns live as long as that object. Two of the labels source_name
 * produces are the ones sources_text puts first.
 */
#include "reference.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

namespace accuracy {

const Json& Reference::file(const std::string& name) const {
  // If opening or parsing throws, the slot stays empty and the next call for that name tries
  // again.
  auto& slot = cache_[name];
  if (!slot) {
    std::ifstream in(folder_ + "/" + name);
    if (!in) throw std::runtime_error("cannot open reference file " + folder_ + "/" + name);
    slot = std::make_unique<Json>(Json::parse(in));
  }
  return *slot;
}

double angle_diff_deg(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  // fmod leaves a value between -360 and 360, so a single turn is enough: 10 - 350 gives -340,
  // then 20.
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

double separation_deg(double ra1_h, double dec1, double ra2_h, double dec2) {
  const double a1 = ra1_h * 15 * kRad, a2 = ra2_h * 15 * kRad, d1 = dec1 * kRad, d2 = dec2 * kRad;
  // Vincenty's form: well conditioned at the arcsecond separations measured here.
  const double da = a2 - a1;
  const double num =
      std::hypot(std::cos(d2) * std::sin(da),
                 std::cos(d1) * std::sin(d2) - std::sin(d1) * std::cos(d2) * std::cos(da));
  const double den = std::sin(d1) * std::sin(d2) + std::cos(d1) * std::cos(d2) * std::cos(da);
  return std::atan2(num, den) / kRad;
}

int year_of(const std::string& iso_time) {
  // The search starts at index 1 to step over a leading minus: "-0044-03-15" yields -44.
  return std::stoi(iso_time.substr(0, iso_time.find('-', 1)));
}

std::string source_name(const std::string& source) {
  if (source.rfind("de405", 0) == 0) return "DE405";
  if (source.rfind("pyephem", 0) == 0) return "PyEphem";
  return source;
}

std::string sources_text(const std::map<std::string, int>& counts) {
  std::string out;
  // DE405 first: it is the better of the two where both exist.
  for (const char* preferred : {"DE405", "PyEphem"}) {
    const auto it = counts.find(preferred);
    if (it == counts.end()) continue;
    if (!out.empty()) out += ", ";
    out += it->first + " (" + std::to_string(it->second) + ")";
  }
  for (const auto& [name, n] : counts) {
    if (name == "DE405" || name == "PyEphem") continue;
    if (!out.empty()) out += ", ";
    out += name + " (" + std::to_string(n) + ")";
  }
  return out;
}

}  // namespace accuracy
