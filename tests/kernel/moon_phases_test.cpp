// The chapter modules of the Moon's year tables against Meeus's worked examples.
#include "moon_phases.h"

#include <gtest/gtest.h>

#include <cmath>

#include "perigee_apogee.h"

namespace {

using namespace qoraa;

// Meeus, example 49.a: the new Moon of 1977 February (k = -283), JDE 2443192.65118; example
// 49.b: the first last quarter of 2044 (k = 544.75), JDE 2467636.49186.
TEST(MoonPhasesModule, MeeusExamples49aAnd49b) {
  EXPECT_NEAR(moon_phases::true_phase_jde(-283), 2443192.65118, 0.000005);
  EXPECT_NEAR(moon_phases::true_phase_jde(544.75), 2467636.49186, 0.000005);
}

// Meeus, example 50.a: the apogee of 1988 October (k = -148.5), JDE 2447442.3543 and parallax
// 3240.679".
TEST(PerigeeApogeeModule, MeeusExample50a) {
  const perigee_apogee::Apsis a = perigee_apogee::at(-148.5);
  EXPECT_NEAR(a.jde, 2447442.3543, 0.00005);
  EXPECT_NEAR(a.parallax_arcsec, 3240.679, 0.0005);
  EXPECT_NEAR(a.distance_km, 6378.14 / std::sin(a.parallax_arcsec / 3600 * 3.14159265358979 / 180),
              1e-6);
}

}  // namespace
