// The Moon's series turned from a nearby evaluation, against full evaluations.
#include "moon.h"

#include <gtest/gtest.h>

namespace {

using namespace qoraa;

TEST(MoonEvaluation, EqualsAFullEvaluationWithinItsSpan) {
  const double jd0 = 2460676.5;
  const moon::Evaluation e(jd0);
  // Offsets in days: 0.07 is about 1 h 41 min and must be covered either way; 0.1 (2 h 24 min)
  // must not.
  for (double dt : {0.0, 1e-9, 0.001, -0.02, 0.04, 0.07, -0.07}) {
    // A failure ends the test, so at() is not compared outside its span.
    ASSERT_TRUE(e.covers(jd0 + dt)) << dt;
    const moon::Place a = e.at(jd0 + dt), b = moon::geocentric(jd0 + dt);
    EXPECT_NEAR(a.lon_deg, b.lon_deg, 1e-11) << dt;
    EXPECT_NEAR(a.lat_deg, b.lat_deg, 1e-11) << dt;
    EXPECT_NEAR(a.distance_km, b.distance_km, 1e-8) << dt;
  }
  EXPECT_FALSE(e.covers(jd0 + 0.1));
}

}  // namespace
