// The generated truncated series against the VSOP87D authors' check values (vsop87.chk, full
// series). What is left is Meeus's truncation error, which he gives as about 1" in the
// Earth's longitude over a few millennia and a few 1e-6..1e-4 au in the outer radii.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "vsop87.h"

namespace {

using namespace qoraa;

struct Check {
  std::string body;
  double jd, l, b, r;
};

std::vector<Check> read_checks() {
  std::ifstream in(std::string(QV_SHARED_DIR) + "/data/vsop87d/vsop87.chk");
  std::vector<Check> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(" VSOP87D", 0) != 0) continue;
    std::istringstream head(line);
    std::string tag, body, jd;
    head >> tag >> body >> jd;
    Check c;
    c.body = body;
    c.jd = std::stod(jd.substr(2));
    std::getline(in, line);
    std::istringstream values(line);
    std::string name, unit;
    values >> name >> c.l >> unit >> name >> c.b >> unit >> name >> c.r;
    out.push_back(c);
  }
  return out;
}

const vsop87::Planet* series(const std::string& body) {
  if (body == "MERCURY") return &vsop87::kMercury;
  if (body == "VENUS") return &vsop87::kVenus;
  if (body == "EARTH") return &vsop87::kEarth;
  if (body == "MARS") return &vsop87::kMars;
  if (body == "JUPITER") return &vsop87::kJupiter;
  if (body == "SATURN") return &vsop87::kSaturn;
  if (body == "URANUS") return &vsop87::kUranus;
  if (body == "NEPTUNE") return &vsop87::kNeptune;
  return nullptr;
}

TEST(Vsop87, TruncatedSeriesFollowTheFullSeriesWithinMeeussTruncationError) {
  const auto checks = read_checks();
  ASSERT_EQ(checks.size(), 80u);  // 8 bodies x 10 epochs, 2000 back to 1100
  for (const Check& c : checks) {
    const vsop87::Planet* p = series(c.body);
    ASSERT_NE(p, nullptr) << c.body;
    const vsop87::Spherical s = vsop87::evaluate(*p, (c.jd - 2451545.0) / 365250.0);
    const double arcsec = 180 / M_PI * 3600;
    const double dl = std::remainder(s.l_rad - c.l, 2 * M_PI) * arcsec;
    const double db = (s.b_rad - c.b) * arcsec;
    const double dr = (s.r_au - c.r) / c.r;
    // Earth and inner planets: the epochs 2000 to 1100 stay within 1.5"; the outer planets'
    // shorter tables within 2" and 2e-5 in r.
    EXPECT_LE(std::abs(dl), 2.0) << c.body << " " << c.jd;
    EXPECT_LE(std::abs(db), 2.0) << c.body << " " << c.jd;
    EXPECT_LE(std::abs(dr), 2e-5) << c.body << " " << c.jd;
    if (c.body == "EARTH") {
      EXPECT_LE(std::abs(dl), 1.0) << c.jd;
    }
  }
}

}  // namespace
