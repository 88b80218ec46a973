// The planets' poles and prime meridians against the reference rotation data (the IAU formulas
// as evaluated by an independent ephemeris library).
#include "planet_rotation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ref_data.h"
#include "tests/support/unit_matchers.h"

namespace {

using namespace qoraa;
using ref_data::Json;

struct Planet {
  const char* name;
  Body code;
};
constexpr Planet kPlanets[] = {{"Mercury", Body::Mercury}, {"Venus", Body::Venus},
                               {"Mars", Body::Mars},       {"Jupiter", Body::Jupiter},
                               {"Saturn", Body::Saturn},   {"Uranus", Body::Uranus},
                               {"Neptune", Body::Neptune}};

double t_of(const Json& c) {
  return (c.at("jd_tt").get<double>() - 2451545.0) / 36525.0;
}

// The periodic terms move the poles of Mars by up to 1.6° and of Neptune by 0.7°; those of
// Jupiter by a few thousandths of a degree, which the tolerance still sees.
TEST(PlanetRotation, PolesMatchTheReference) {
  for (const Json& c : ref_data::load("rotation.json").at("cases")) {
    for (const Planet& p : kPlanets) {
      const Json& ref = c.at("bodies").at(p.name);
      const planet_rotation::Pole pole = planet_rotation::pole(p.code, t_of(c));
      EXPECT_ANGLE_NEAR(pole.alpha_deg, ref.at("pole_ra_deg").get<double>(), 1e-5_deg)
          << p.name << " " << c.at("utc");
      EXPECT_ANGLE_NEAR(pole.delta_deg, ref.at("pole_dec_deg").get<double>(), 1e-5_deg)
          << p.name << " " << c.at("utc");
    }
  }
}

// W runs at the reference's rate from an origin moved by the ecliptic longitude of the pole
// (found in single precision). The reference adds to W librations that the table leaves out:
// Mercury's of a few thousandths of a degree and Mars's long-period 0.58°; Jupiter and Neptune
// count from other origins and at other rates by design.
TEST(PlanetRotation, PrimeMeridianRunsWithTheReferenceFromTheShiftedOrigin) {
  constexpr double kCosEps = 0.9174821370869626, kSinEps = 0.3977769829016507;
  constexpr double r = 3.141592653589793 / 180;
  for (const Planet& p : kPlanets) {
    if (p.code == Body::Jupiter || p.code == Body::Neptune) continue;
    const planet_rotation::Elements& el = *planet_rotation::elements(p.code);
    const double a = el.alpha0 * r, d = el.delta0 * r;
    const double shift = std::atan2(std::sin(a) * kCosEps + std::tan(d) * kSinEps, std::cos(a)) / r;
    const unit_matchers::Angle tolerance = p.code == Body::Mercury ? 0.02_deg : 1e-3_deg;
    for (const Json& c : ref_data::load("rotation.json").at("cases")) {
      const double w = planet_rotation::prime_meridian(p.code, c.at("jd_tt").get<double>(), 1);
      double ref_w = c.at("bodies").at(p.name).at("W_deg").get<double>();
      if (p.code == Body::Mars) ref_w -= 0.584542 * std::sin((95.391654 + 0.5042615 * t_of(c)) * r);
      EXPECT_ANGLE_NEAR(w - ref_w, shift, tolerance) << p.name << " " << c.at("utc");
    }
  }
}

// Jupiter's System II meridian is seen as it was a light time ago.
TEST(PlanetRotation, JupitersMeridianIsSeenALightTimeLate) {
  const Body jupiter = Body::Jupiter;
  const double jde = 2460000.5;
  EXPECT_ANGLE_NEAR(planet_rotation::prime_meridian(jupiter, jde, 4.2),
                    planet_rotation::prime_meridian(jupiter, jde - 4.2 * 499.004784 / 86400, 0),
                    1e-6_deg);
  EXPECT_EQ(planet_rotation::elements(Body::Sun), nullptr);
  EXPECT_EQ(planet_rotation::elements(Body::Moon), nullptr);
}

}  // namespace
