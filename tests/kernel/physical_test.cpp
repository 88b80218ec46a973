// Illumination, magnitudes and physical ephemerides of the chapter modules against Meeus's
// worked examples.
#include <gtest/gtest.h>

#include <cmath>

#include "illumination.h"
#include "magnitudes.h"
#include "physical_jupiter.h"
#include "physical_mars.h"
#include "physical_moon.h"
#include "physical_sun.h"
#include "saturn_rings.h"

namespace {

using namespace qoraa;

constexpr double kAuKm = 149597870.691;

// Meeus, example 48.a: the Moon on 1992 April 12 at 0h TD.
TEST(IlluminationModule, MeeusExample48a) {
  const illumination::Moon m = illumination::moon(20.6579 / 15, 8.6964, 149971520 / kAuKm,
                                                  134.6885 / 15, 13.7684, 368410 / kAuKm);
  EXPECT_NEAR(m.phase_angle_deg, 69.0756, 0.0005);
  EXPECT_NEAR(m.fraction, 0.6786, 0.00005);
  EXPECT_NEAR(m.position_angle_deg, 285.0, 0.05);
}

// Meeus, example 41.a: Venus on 1992 December 20 at 0h TD.
TEST(IlluminationModule, MeeusExample41a) {
  const illumination::Planet p = illumination::planet(0.724604, 0.910947, 0.983824, 0, 0, 0, 0);
  EXPECT_NEAR(p.phase_angle_deg, 72.96, 0.005);
  EXPECT_NEAR(p.fraction, 0.647, 0.0005);
}

// Meeus, example 29.a: the Sun on 1992 October 13 at 0h TD. P and B0 agree with the book's two
// decimals; L0 comes out 238.641 against the book's 238.63.
TEST(PhysicalSunModule, MeeusExample29a) {
  const physical_sun::Details d = physical_sun::at(2448908.5);
  EXPECT_NEAR(d.p_deg, 26.27, 0.005);
  EXPECT_NEAR(d.b0_deg, 5.99, 0.005);
  EXPECT_NEAR(d.l0_deg, 238.63, 0.015);
}

// Meeus, example 42.a: Mars on 1992 November 9 at 0h UT (JDE 2448935.500683).
TEST(PhysicalMarsModule, MeeusExample42a) {
  const physical_mars::Details d = physical_mars::at(2448935.500683);
  EXPECT_NEAR(d.de, 12.44, 0.005);
  EXPECT_NEAR(d.ds, -2.76, 0.005);
  EXPECT_NEAR(d.w, 111.55, 0.005);
  EXPECT_NEAR(d.p, 347.64, 0.005);
  EXPECT_NEAR(d.x, 279.91, 0.005);
  EXPECT_NEAR(d.q, 1.06, 0.005);
  EXPECT_NEAR(d.d, 10.75, 0.005);
  EXPECT_NEAR(d.q, (1 - d.k) * d.d, 1e-12);
}

// Meeus, example 43.a: Jupiter on 1992 December 16 at 0h UT (JDE 2448972.50068); the book's
// meridians are the apparent ones, with the correction for phase.
TEST(PhysicalJupiterModule, MeeusExample43a) {
  const physical_jupiter::Details d = physical_jupiter::at(2448972.50068);
  EXPECT_NEAR(d.ds, -2.20, 0.005);
  EXPECT_NEAR(d.de, -2.48, 0.005);
  EXPECT_NEAR(d.apparent_w1, 268.06, 0.005);
  EXPECT_NEAR(d.apparent_w2, 72.74, 0.005);
  EXPECT_NEAR(d.p, 24.80, 0.005);
  EXPECT_NEAR(d.apparent_w1 - d.geometric_w1, d.apparent_w2 - d.geometric_w2, 1e-9);
}

// Meeus, examples 53.a and 53.b: the Moon on 1992 April 12 at 0h TD.
TEST(PhysicalMoonModule, MeeusExamples53aAnd53b) {
  const physical_moon::Details d = physical_moon::geocentric(2448724.5);
  EXPECT_NEAR(d.l_dash, -1.206, 0.0005);
  EXPECT_NEAR(d.b_dash, 4.194, 0.0005);
  EXPECT_NEAR(d.l_dash2, -0.025, 0.0005);
  EXPECT_NEAR(d.b_dash2, 0.006, 0.0005);
  EXPECT_NEAR(d.l, -1.23, 0.005);
  EXPECT_NEAR(d.b, 4.20, 0.005);
  EXPECT_NEAR(d.p, 15.08, 0.005);
  const physical_moon::Sun s = physical_moon::selenographic_sun(2448724.5);
  EXPECT_NEAR(s.l0, 67.89, 0.005);
  EXPECT_NEAR(s.b0, 1.46, 0.005);
  EXPECT_NEAR(s.c0, 22.11, 0.005);
}

// Seen from a place the librations shift by up to about a degree (the Moon's parallax), and
// not at all from the Earth's centre.
TEST(PhysicalMoonModule, TopocentricLibrationsDifferByTheParallax) {
  const physical_moon::Details geo = physical_moon::geocentric(2448724.5);
  const physical_moon::Details topo = physical_moon::topocentric(2448724.5, -46.7, 24.6);
  const double shift = std::hypot(topo.l - geo.l, topo.b - geo.b);
  EXPECT_GT(shift, 0.1);
  EXPECT_LT(shift, 1.1);
  EXPECT_NEAR(topo.l_dash2, geo.l_dash2, 0.001);  // the physical librations depend on time only
}

// Meeus, example 45.a: Saturn's rings on 1992 December 16 at 0h UT (JDE 2448972.50068).
TEST(SaturnRingsModule, MeeusExample45a) {
  const saturn_rings::Details d = saturn_rings::at(2448972.50068);
  EXPECT_NEAR(d.b_deg, 16.442, 0.0005);
  EXPECT_NEAR(d.b_dash_deg, 14.679, 0.0005);
  EXPECT_NEAR(d.delta_u_deg, 4.198, 0.0005);
  EXPECT_NEAR(d.p_deg, 6.741, 0.0005);
  EXPECT_NEAR(d.a_arcsec, 35.87, 0.005);
  EXPECT_NEAR(d.b_arcsec, 10.15, 0.005);
}

// With the rings edge-on (B = 0) only 0.044 |dU| is left of Saturn's ring terms; other codes
// have no magnitude formula.
TEST(MagnitudesModule, SaturnEdgeOnAndCodesWithoutAFormula) {
  double m = 0;
  ASSERT_TRUE(magnitudes::planet(Body::Saturn, 9.5, 8.6, 5.0, 0.0, 3.0, m));
  EXPECT_DOUBLE_EQ(m, -8.88 + 5 * std::log10(9.5 * 8.6) + 0.044 * 3.0);
  ASSERT_TRUE(magnitudes::planet(Body::Saturn, 9.5, 8.6, 5.0, -20.0, 3.0, m));
  EXPECT_LT(m, -8.88 + 5 * std::log10(9.5 * 8.6) + 0.044 * 3.0);  // the tilted rings brighten it
  m = 123;
  EXPECT_FALSE(magnitudes::planet(Body::Star, 9.5, 8.6, 5.0, 0, 0, m));
  EXPECT_FALSE(magnitudes::planet(Body::Sun, 9.5, 8.6, 5.0, 0, 0, m));
  EXPECT_EQ(m, 123);
  EXPECT_DOUBLE_EQ(magnitudes::sun(1.0), -26.74);
}

}  // namespace
