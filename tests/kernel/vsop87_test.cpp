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

namespace {

// The light-time passes turn the first pass's terms by angle addition instead of evaluating
// them again; that must agree with a full evaluation to rounding.
TEST(Vsop87, ShiftedEvaluationEqualsAFullOne) {
  const vsop87::Planet* planets[] = {&vsop87::kMercury, &vsop87::kVenus,  &vsop87::kMars,
                                     &vsop87::kJupiter, &vsop87::kSaturn, &vsop87::kUranus,
                                     &vsop87::kNeptune};
  for (const vsop87::Planet* p : planets) {
    for (double tau0 : {-0.1, 0.0123, 0.25}) {
      const vsop87::Evaluation ev(*p, tau0);
      // Light times of a few minutes to five hours, and ten days (taken in full).
      for (double days : {0.0, 0.002, 0.05, 0.21, 10.0}) {
        const double tau = tau0 - days / 365250.0;
        const vsop87::Spherical a = ev.at(tau);
        const vsop87::Spherical b = vsop87::evaluate(*p, tau);
        // L is unreduced (hundreds of radians for Mercury): a few of its units in the last place.
        EXPECT_NEAR(a.l_rad, b.l_rad, 1e-12) << tau0 << " " << days;
        EXPECT_NEAR(a.b_rad, b.b_rad, 1e-13) << tau0 << " " << days;
        EXPECT_NEAR(a.r_au, b.r_au, 1e-13 * b.r_au) << tau0 << " " << days;
      }
    }
  }
}

}  // namespace
