// The C interface at the edges of what its arguments can hold: Julian Days that are not numbers or
// lie past the 32-bit years, and years at int's ends. The kernel reports no errors, so these pin
// what it gives instead: a date with every field 0 for no Julian Day, years saturated at int's
// ends, the calendars and year tables still whole (the sanitizer builds also see that no
// conversion or sum overflows on the way).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "QorAA.h"

namespace {

using Date = std::array<int32_t, 3>;
using DateTime = std::array<int32_t, 6>;
constexpr int32_t kMaxYear = std::numeric_limits<int32_t>::max();
constexpr int32_t kMinYear = std::numeric_limits<int32_t>::min();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

DateTime split(double jd) {
  DateTime v{-1, -1, -1, -1, -1, -1};
  GetGregorianFromJulian(jd, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
  return v;
}

void expect_a_day_and_time(const DateTime& v) {
  EXPECT_GE(v[1], 1);
  EXPECT_LE(v[1], 12);
  EXPECT_GE(v[2], 1);
  EXPECT_LE(v[2], 31);
  EXPECT_GE(v[3], 0);
  EXPECT_LE(v[3], 23);
  EXPECT_GE(v[4], 0);
  EXPECT_LE(v[4], 59);
  EXPECT_GE(v[5], 0);
  EXPECT_LE(v[5], 59);
}

TEST(ExtremeInputs, NoJulianDayGivesADateOfZeros) {
  for (double jd : {kNaN, -kNaN, kInf}) {
    EXPECT_EQ(split(jd), (DateTime{0, 0, 0, 0, 0, 0})) << jd;
  }
}

TEST(ExtremeInputs, YearsPastIntSaturateAndKeepTheirDayAndTime) {
  const struct {
    double jd;
    int32_t year;
  } cases[] = {{1e12, kMaxYear}, {8e11, kMaxYear}, {-1e12, kMinYear}, {-8e11, kMinYear}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.jd);
    const DateTime v = split(c.jd);
    EXPECT_EQ(v[0], c.year);
    expect_a_day_and_time(v);
  }
  // The last years int holds still convert as they are (at noon: a Julian Day near 7e11 resolves
  // only some ten seconds).
  const double jd = GetJulianFromGregorian(2'000'000'000, 6, 15, 12, 0, 0);
  EXPECT_EQ(split(jd), (DateTime{2'000'000'000, 6, 15, 12, 0, 0}));
}

TEST(ExtremeInputs, HijriDatesOfTheLastYearsIntHoldsRoundTrip) {
  Date g{2'000'000'000, 6, 15};
  GregorianToHijry(&g[0], &g[1], &g[2]);
  EXPECT_GT(g[0], 2'000'000'000);  // Hijri years are shorter
  HijryToGregorian(&g[0], &g[1], &g[2]);
  EXPECT_EQ(g, (Date{2'000'000'000, 6, 15}));

  Date h{2'000'000'000, 9, 1};
  HijryToGregorian(&h[0], &h[1], &h[2]);
  GregorianToHijry(&h[0], &h[1], &h[2]);
  EXPECT_EQ(h, (Date{2'000'000'000, 9, 1}));
}

TEST(ExtremeInputs, HijriOfIntsEndsSaturates) {
  for (int32_t year : {kMaxYear, kMinYear}) {
    Date d{year, 6, 15};
    GregorianToHijry(&d[0], &d[1], &d[2]);
    EXPECT_EQ(d[0], year);
    EXPECT_GE(d[1], 1);
    EXPECT_LE(d[1], 12);
    EXPECT_GE(d[2], 1);
    EXPECT_LE(d[2], 30);
  }
}

TEST(ExtremeInputs, YearTablesAtIntsEndsAreWhole) {
  for (int32_t year : {kMaxYear, kMinYear}) {
    SCOPED_TRACE(year);
    YearMoonPhasesData* phases = nullptr;
    int32_t phase_count = 0;
    MoonPhasesOfTheYear(year, &phases, &phase_count);
    EXPECT_GE(phase_count, 48);  // four phases of twelve lunations or more
    EXPECT_EQ(phase_count % 4, 0);
    YearMoonPerigeeApogeeData* apsides = nullptr;
    int32_t apsis_count = 0;
    MoonPerigeeApogeeOfTheYear(year, &apsides, &apsis_count);
    EXPECT_GE(apsis_count, 26);  // a perigee and an apogee of thirteen months or more
    EXPECT_EQ(apsis_count % 2, 0);
  }
  FreeAll();
}

TEST(ExtremeInputs, PlacesPastTheIntYearsHaveATimeScale) {
  for (double jd : {1e12, -1e12}) {
    CelestialBodyDetails sun{};
    GetGeocentricRaDecl(jd, static_cast<int32_t>(CBODY::Sun), &sun, 0);
    EXPECT_TRUE(std::isfinite(sun.TT_JD)) << jd;
    EXPECT_GT(sun.TT_JD, jd);  // Delta T's parabola is positive far from now
  }
}

}  // namespace
