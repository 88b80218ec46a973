// Reading the reference files of ../shared/testdata/ref (JSON).
//
//   const Json& ref = ref_data::load("positions.json");
//   for (const Json& c : ref.at("cases")) { double jd = c.at("jd_utc").get<double>(); }
//
// Look keys up with at(): it throws, naming the key, where a const operator[] on a missing key
// is undefined.
#pragma once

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
