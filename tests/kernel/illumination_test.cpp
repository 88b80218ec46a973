// Illumination and magnitudes through the C interface, against the reference geometry, and the
// magnitude formulae on the kernel's own distances and phase angles.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "QorAA.h"
#include "ref_data.h"
#include "tests/support/unit_matchers.h"

namespace {

using ref_data::Json;

struct Body {
  const char* name;
  CBODY code;
};
constexpr Body kBodies[] = {{"Moon", CBODY::Moon},       {"Mercury", CBODY::Mercury},
                            {"Venus", CBODY::Venus},     {"Mars", CBODY::Mars},
                            {"Jupiter", CBODY::Jupiter}, {"Saturn", CBODY::Saturn},
                            {"Uranus", CBODY::Uranus},   {"Neptune", CBODY::Neptune}};

CelestialBodyDetails place(double jd, CBODY body) {
  CelestialBodyDetails d{};
  GetGeocentricRaDecl(jd, static_cast<int32_t>(body), &d, 0);
  return d;
}

struct Seen {
  double fraction, phase, limb, magnitude;
};

Seen seen(const CelestialBodyDetails& sun, const CelestialBodyDetails& body, CBODY code,
          double jd) {
  Seen s{-1, -1, -1, 99};
  GetCbodyMagnitude(sun, body, static_cast<int32_t>(code), jd, &s.fraction, &s.phase, &s.limb,
                    &s.magnitude, 0);
  return s;
}

// The reference takes geometric places without light time; the kernel's apparent places move
// the phase angle by at most a few hundredths of a degree.
TEST(Illumination, FractionAndPhaseAngleMatchTheReference) {
  double worst_k = 0, worst_i = 0;
  for (const Json& c : ref_data::load("illumination.json").at("cases")) {
    const double jd = c.at("jd_utc").get<double>();
    const CelestialBodyDetails sun = place(jd, CBODY::Sun);
    for (const Body& b : kBodies) {
      const Json& ref = c.at("bodies").at(b.name);
      const Seen s = seen(sun, place(jd, b.code), b.code, jd);
      const double dk = std::abs(s.fraction - ref.at("illuminated_fraction").get<double>());
      const double di = std::abs(s.phase - ref.at("phase_angle_deg").get<double>());
      worst_k = std::max(worst_k, dk);
      worst_i = std::max(worst_i, di);
      EXPECT_LE(dk, 0.01) << b.name << " " << c.at("utc");
      EXPECT_ANGLE_NEAR(s.phase, ref.at("phase_angle_deg").get<double>(), 0.2_deg)
          << b.name << " " << c.at("utc");
      EXPECT_GE(s.limb, 0);
      EXPECT_LT(s.limb, 360);
    }
  }
  std::printf("illumination: worst fraction %.5f, phase angle %.4f deg\n", worst_k, worst_i);
}

// The magnitudes are the published formulae evaluated on the kernel's own r, Delta and i (the
// Moon: the blend of -2.5 and -12.9 by its lit fraction and distance).
TEST(Illumination, MagnitudesAreTheFormulaeOnTheKernelsOwnGeometry) {
  for (const Json& c : ref_data::load("illumination.json").at("cases")) {
    const double jd = c.at("jd_utc").get<double>();
    const CelestialBodyDetails sun = place(jd, CBODY::Sun);
    for (const Body& b : kBodies) {
      if (b.code == CBODY::Saturn) continue;  // its ring terms: below
      const CelestialBodyDetails d = place(jd, b.code);
      const Seen s = seen(sun, d, b.code, jd);
      const double r = d._Raw_distance, delta = d._DELTA_distance, i = s.phase;
      const double base = 5 * std::log10(r * delta);
      double expected = 0;
      switch (b.code) {
        case CBODY::Moon: {
          const double x =
              (s.fraction + (d.ApparentGeocentricDistance - 0.0015081966) / 0.00120240348) / 2;
          expected = -2.5 * (1 - x) - 12.9 * x;
          break;
        }
        case CBODY::Mercury:
          expected = -0.42 + base + 0.038 * i - 0.000273 * i * i + 0.000002 * i * i * i;
          break;
        case CBODY::Venus:
          expected = -4.40 + base + 0.0009 * i + 0.000239 * i * i - 0.00000065 * i * i * i;
          break;
        case CBODY::Mars:
          expected = -1.52 + base + 0.016 * i;
          break;
        case CBODY::Jupiter:
          expected = -9.40 + base + 0.005 * i;
          break;
        case CBODY::Uranus:
          expected = -7.19 + base;
          break;
        default:
          expected = -6.87 + base;
          break;
      }
      EXPECT_NEAR(s.magnitude, expected, 1e-9) << b.name << " " << c.at("utc");
      if (b.code != CBODY::Moon) {
        const double big_r = sun.ApparentGeocentricDistance;
        EXPECT_NEAR(s.fraction, ((r + delta) * (r + delta) - big_r * big_r) / (4 * r * delta),
                    1e-12);
      }
    }
  }
}

TEST(Illumination, SunAtOneAuAndSaturnWithItsRings) {
  CelestialBodyDetails sun{};
  sun.ApparentGeocentricDistance = 1.0;
  const Seen s = seen(sun, sun, CBODY::Sun, 2451545.0);
  EXPECT_DOUBLE_EQ(s.magnitude, -26.74);
  EXPECT_EQ(s.phase, 180.0);
  EXPECT_EQ(s.fraction, 1.0);
  EXPECT_EQ(s.limb, -1.0);  // not written

  // Saturn: -8.88 + 5 log10(r Delta) + 0.044 |dU| - 2.60 sin|B| + 1.25 sin^2 B with the ring
  // record of the same JD.
  const double jd = 2448972.5;
  const CelestialBodyDetails sat = place(jd, CBODY::Saturn);
  const Seen m = seen(place(jd, CBODY::Sun), sat, CBODY::Saturn, jd);
  unsigned char buffer[64];
  GetPhysicalCbodyData(jd, static_cast<int32_t>(PhysicalCbody::PhysicalSaturnRings), buffer, 0, 0);
  CAASaturnRingDetails rings;
  std::memcpy(&rings, buffer, sizeof rings);
  const double sb = std::sin(std::abs(rings.B) * 3.14159265358979323846 / 180);
  EXPECT_NEAR(m.magnitude,
              -8.88 + 5 * std::log10(sat._Raw_distance * sat._DELTA_distance) +
                  0.044 * std::abs(rings.DeltaU) - 2.60 * sb + 1.25 * sb * sb,
              1e-9);
}

// The records written so far, and a selector without a record leaves the buffer alone.
TEST(PhysicalData, SunAndRingsAreWrittenOtherSelectorsLeaveTheBuffer) {
  unsigned char buffer[64];
  std::memset(buffer, 0xAB, sizeof buffer);
  GetPhysicalCbodyData(2448908.5, static_cast<int32_t>(PhysicalCbody::PhysicalSun), buffer, 0, 0);
  CAAPhysicalSunDetails sun;
  std::memcpy(&sun, buffer, sizeof sun);
  EXPECT_NEAR(sun.P, 26.27, 0.005);  // Meeus, example 29.a
  EXPECT_EQ(buffer[sizeof sun], 0xAB);
  std::memset(buffer, 0xAB, sizeof buffer);
  for (int32_t selector : {0, 8, 42}) {
    GetPhysicalCbodyData(2448908.5, selector, buffer, 0, 0);
  }
  for (unsigned char byte : buffer)
    EXPECT_EQ(byte, 0xAB);
}

// The Sun's and the Moon's points are their physical ephemerides, a planet's fill the whole
// record; other codes leave it as passed.
TEST(SubObserverPoints, SunMoonAndPlanetsFillTheRecordOtherCodesLeaveIt) {
  const double jd = 2448724.5;
  unsigned char buffer[64];
  SolarObserverProperties sun{7, 7, 7, 7, 7};
  GetSubObserverSolarPoints(jd, static_cast<int32_t>(CBODY::Sun), &sun);
  GetPhysicalCbodyData(jd, static_cast<int32_t>(PhysicalCbody::PhysicalSun), buffer, 0, 0);
  CAAPhysicalSunDetails ps;
  std::memcpy(&ps, buffer, sizeof ps);
  EXPECT_EQ(sun.SubObserverLat, ps.B0);
  EXPECT_EQ(sun.SubObserverLon, ps.L0);
  EXPECT_EQ(sun.PA, ps.P);
  EXPECT_EQ(sun.SubSolarLat, 7);

  SolarObserverProperties moon{};
  GetSubObserverSolarPoints(jd, static_cast<int32_t>(CBODY::Moon), &moon);
  EXPECT_NEAR(moon.SubObserverLon, -1.23, 0.005);  // Meeus, examples 53.a and 53.b
  EXPECT_NEAR(moon.SubObserverLat, 4.20, 0.005);
  EXPECT_NEAR(moon.SubSolarLon, 67.89, 0.005);
  EXPECT_NEAR(moon.SubSolarLat, 1.46, 0.005);
  EXPECT_NEAR(moon.PA, 15.08, 0.005);

  SolarObserverProperties mars{7, 7, 7, 7, 7};
  GetSubObserverSolarPoints(jd, static_cast<int32_t>(CBODY::Mars), &mars);
  GetPhysicalCbodyData(jd, static_cast<int32_t>(PhysicalCbody::PhysicalMars), buffer, 0, 0);
  CAAPhysicalMarsDetails pm;
  std::memcpy(&pm, buffer, sizeof pm);
  EXPECT_NEAR(mars.PA, pm.P, 0.06);
  EXPECT_NEAR(mars.SubObserverLat, pm.DE, 0.5);  // planetographic against planetocentric
  EXPECT_NEAR(mars.SubSolarLat, pm.DS, 0.5);
  for (double lon : {mars.SubObserverLon, mars.SubSolarLon}) {
    EXPECT_GE(lon, 0);
    EXPECT_LT(lon, 360);
  }

  for (int32_t code : {0, 10}) {
    SolarObserverProperties untouched{1, 2, 3, 4, 5};
    GetSubObserverSolarPoints(jd, code, &untouched);
    EXPECT_EQ(untouched.SubObserverLat, 1);
    EXPECT_EQ(untouched.PA, 5);
  }
}

}  // namespace
