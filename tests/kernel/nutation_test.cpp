// Nutation and obliquity against ERFA's full IAU 1980 series (nut80, obl80).
#include "nutation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <utility>

#include "ref_data.h"
#include "tests/support/unit_matchers.h"

namespace {

using namespace qoraa;

// Meeus's 63 terms leave out amplitudes below 0.0003"; their sum stays under a few 0.001".
TEST(Nutation, SixtyThreeTermsFollowTheFullSeries) {
  double worst_psi = 0, worst_eps = 0;
  for (const auto& c : ref_data::load("positions.json").at("cases")) {
    const auto& ref = c.at("nutation_iau1980");
    const nutation::Nutation n = nutation::at(c.at("jd_tt").get<double>());
    worst_psi = std::max(worst_psi, std::abs(n.dpsi_arcsec - ref.at("dpsi_arcsec").get<double>()));
    worst_eps = std::max(worst_eps, std::abs(n.deps_arcsec - ref.at("deps_arcsec").get<double>()));
    EXPECT_NEAR(n.dpsi_arcsec, ref.at("dpsi_arcsec").get<double>(), 0.005) << c.at("utc");
    EXPECT_NEAR(n.deps_arcsec, ref.at("deps_arcsec").get<double>(), 0.005) << c.at("utc");
    // Laskar's mean obliquity (22.3) and the IAU 1980 one agree to 0.01" over these centuries.
    EXPECT_ANGLE_NEAR(n.mean_eps_deg, ref.at("eps_mean_deg").get<double>(), 0.02_arcsec)
        << c.at("utc");
    EXPECT_ANGLE_NEAR(n.true_eps_deg, ref.at("eps_true_deg").get<double>(), 0.03_arcsec)
        << c.at("utc");
  }
  std::printf("nutation worst |d psi| %.4f\"  |d eps| %.4f\"\n", worst_psi, worst_eps);
}

// Meeus, example 22.a: 1987 April 10, 0h TD.
TEST(Nutation, MeeusExample22a) {
  const nutation::Nutation n = nutation::at(2446895.5);
  EXPECT_NEAR(n.dpsi_arcsec, -3.788, 0.001);
  EXPECT_NEAR(n.deps_arcsec, 9.443, 0.001);
  EXPECT_NEAR(n.mean_eps_deg * 3600, 23 * 3600 + 26 * 60 + 27.407, 0.001);
  EXPECT_NEAR(n.true_eps_deg * 3600, 23 * 3600 + 26 * 60 + 36.850, 0.001);
}

}  // namespace

namespace {

// Turned from a nearby evaluation by angle addition, the nutation equals a full evaluation to
// rounding, across the span the evaluation covers (about an hour either side).
TEST(NutationEvaluation, EqualsAFullEvaluationWithinItsSpan) {
  using namespace qoraa;
  const double jd0 = 2460676.5;
  const nutation::Evaluation e(jd0);
  for (double dt : {0.0, 1e-9, -0.0008, 0.04, -0.04, 0.07, -0.07}) {
    ASSERT_TRUE(e.covers(jd0 + dt)) << dt;
    const nutation::Nutation a = e.at(jd0 + dt), b = nutation::at(jd0 + dt);
    EXPECT_NEAR(a.dpsi_arcsec, b.dpsi_arcsec, 1e-12) << dt;
    EXPECT_NEAR(a.deps_arcsec, b.deps_arcsec, 1e-12) << dt;
    EXPECT_EQ(a.true_eps_deg - a.deps_arcsec / 3600, b.true_eps_deg - b.deps_arcsec / 3600);
  }
  EXPECT_FALSE(e.covers(jd0 + 1));
}

// The pair of moments a search samples (TT and UTC) in one pass: each as at() gives it alone.
TEST(NutationEvaluation, APairInOnePassEqualsTwoCalls) {
  using namespace qoraa;
  const double jd0 = 2460676.5;
  const nutation::Evaluation e(jd0);
  const double pairs[][2] = {
      {0.0, -0.0008}, {0.0008, 0.0}, {0.04, 0.0392}, {-0.04, 0.03}, {1e-9, 1e-9}};
  for (const auto& p : pairs) {
    nutation::Nutation a, b;
    e.at(jd0 + p[0], jd0 + p[1], a, b);
    for (const auto& [got, want] :
         {std::pair{a, e.at(jd0 + p[0])}, std::pair{b, e.at(jd0 + p[1])}}) {
      EXPECT_DOUBLE_EQ(got.dpsi_arcsec, want.dpsi_arcsec) << p[0] << " " << p[1];
      EXPECT_DOUBLE_EQ(got.deps_arcsec, want.deps_arcsec) << p[0] << " " << p[1];
      EXPECT_EQ(got.mean_eps_deg, want.mean_eps_deg);
      EXPECT_DOUBLE_EQ(got.true_eps_deg, want.true_eps_deg);
    }
  }
}

}  // namespace
