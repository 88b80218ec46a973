// The Moon event lists, their text forms, the distance scale and the facade's array copiers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "sky/astro_main.h"
#include "sky/celestial_distance.h"
#include "sky/grop_info_m_phase.h"
#include "sky/grop_info_m_size.h"
#include "sky/qor_aa.h"
#include "sky/shown_sky.h"
#include "sky/sky_state.h"
#include "tests/support/unit_matchers.h"

namespace qv {
namespace {

using namespace unit_matchers::literals;

// The kernel's 2025 table starts with the new Moon of 2024-12-30 and ends in January 2026: the
// list keeps the 49 phases dated 2025, in time order, with their Julian Days.
TEST(MoonGroups, PhaseEventsKeepTheYearsRecordsOnly) {
  const auto events = AstroMain::GetMoonPhaseEvents(2025);
  ASSERT_EQ(events.size(), 49u);
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].Year, 2025);
    if (i > 0) {
      EXPECT_GT(events[i].Julday, events[i - 1].Julday);
    }
  }
  EXPECT_EQ(events.front().Month, 1);
  const auto sizes = AstroMain::GetMoonSizeEvents(2025);
  ASSERT_EQ(sizes.size(), 26u);
  for (const auto& s : sizes)
    EXPECT_EQ(s.Year, 2025);
}

// Days from the first instant of `year` and to the first instant of the next, read the way the
// records' Julian Days are (the calendar fields taken as Gregorian, in every era).
double days_into(int year, double jd) {
  return jd - QorAA::GetJulianFromGregorian(year, 1, 1, 0, 0, 0);
}
double days_left(int year, double jd) {
  return QorAA::GetJulianFromGregorian(year + 1, 1, 1, 0, 0, 0) - jd;
}

// A year's lists hold every event dated in it, once, in time order. The kernel's tables follow
// their lunations: neighbouring tables share a lunation, an event of the last days of December can
// sit in the next year's table only, and the ranges drift against the calendar by about 0.0075
// day a year, so that by 4000 and 9999 a year's own table starts weeks into January (and at year 1
// it ends in the middle of December). Between two principal phases there are 6.6 to 8.3 days,
// between a perigee and an apogee 11.7 to 16.1 (the kernel's own events of 1990-2040), so a list
// that misses one event, or holds one twice, breaks the step bounds; the first and the last event
// lie within one step of the year's ends.
TEST(MoonGroups, YearListsHoldTheWholeYear) {
  // 1995 and 2024 begin with an event of 1 January that is in the tables of both years.
  for (const int year : {1, 1970, 1995, 2024, 2025, 4000, 9999}) {
    SCOPED_TRACE("year " + std::to_string(year));
    const auto phases = AstroMain::GetMoonPhaseEvents(year);
    ASSERT_GE(phases.size(), 48u);
    EXPECT_LT(days_into(year, phases.front().Julday), 8.5);
    EXPECT_LT(days_left(year, phases.back().Julday), 8.5);
    for (std::size_t i = 0; i < phases.size(); ++i) {
      EXPECT_EQ(phases[i].Year, year);
      if (i == 0) continue;
      const double step = phases[i].Julday - phases[i - 1].Julday;
      EXPECT_GT(step, 6.4) << "after phase " << i - 1;
      EXPECT_LT(step, 8.5) << "after phase " << i - 1;
      // New, first quarter, full, last quarter, new ...
      EXPECT_EQ(phases[i].Phase, phases[i - 1].Phase == 0.75f ? 0.0f : phases[i - 1].Phase + 0.25f);
    }

    const auto sizes = AstroMain::GetMoonSizeEvents(year);
    ASSERT_GE(sizes.size(), 24u);
    EXPECT_LT(days_into(year, sizes.front().Julday), 16.5);
    EXPECT_LT(days_left(year, sizes.back().Julday), 16.5);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      EXPECT_EQ(sizes[i].Year, year);
      if (i == 0) continue;
      const double step = sizes[i].Julday - sizes[i - 1].Julday;
      EXPECT_GT(step, 11.5) << "after apsis " << i - 1;
      EXPECT_LT(step, 16.5) << "after apsis " << i - 1;
      // Perigees and apogees alternate.
      EXPECT_NE(sizes[i].HC_Distance < 385000, sizes[i - 1].HC_Distance < 385000) << i;
    }
  }
}

// The perigee of 1970-12-31 is computed only in the kernel's table of 1971; the list of 1970 ends
// with it. PyEphem 4.1.4 (python3-ephem) puts the least Earth-Moon distance of that day at
// 1970-12-31 09:38:18 UT, 365828.4 km (a golden-section search on Moon.earth_distance); Meeus's
// perigees are good to about half an hour and 20 km.
TEST(MoonGroups, SizeEventsOf1970EndWithTheNewYearsEvePerigee) {
  const auto sizes = AstroMain::GetMoonSizeEvents(1970);
  ASSERT_FALSE(sizes.empty());
  const GropInfo_M_Size& last = sizes.back();
  EXPECT_EQ(last.Month, 12);
  EXPECT_EQ(last.Day, 31);
  EXPECT_TIME_NEAR(last.Julday, QorAA::GetJulianFromGregorian(1970, 12, 31, 9, 38, 18), 35_min);
  EXPECT_DISTANCE_NEAR(last.HC_Distance, 365828.4, 20_km);
}

TEST(MoonGroups, RecordsFromKernelFields) {
  const QorAA::YearMoonPerigeeApogeeData low{2025, 1, 8, 0, 6, 30, 356400.5f};
  const QorAA::YearMoonPerigeeApogeeData high{2025, 1, 8, 0, 6, 30, 356401.5f};
  EXPECT_EQ(GropInfo_M_Size::From(low).HC_Distance, 356400);  // halves to even
  EXPECT_EQ(GropInfo_M_Size::From(high).HC_Distance, 356402);
  // The Julian Day keeps the seconds the text fields drop.
  EXPECT_DOUBLE_EQ(GropInfo_M_Size::From(low).Julday,
                   QorAA::GetJulianFromGregorian(2025, 1, 8, 0, 6, 30));
  const GropInfo_M_Phase p = GropInfo_M_Phase::From({2025, 1, 6, 23, 56, 59, 0.25f});
  EXPECT_EQ(p.Days, 6);
  EXPECT_EQ(p.Minute, 56);
  EXPECT_DOUBLE_EQ(p.Julday, QorAA::GetJulianFromGregorian(2025, 1, 6, 23, 56, 59));
}

TEST(MoonGroups, TextForms) {
  GropInfo_M_Phase p;
  p.Year = 2025, p.Month = 1, p.Days = 6, p.Hour = 3, p.Minute = 5, p.Julday = 2460681.6284;
  p.Phase = 0.25f;
  EXPECT_EQ(p.ToString(), "2025/01/06    03:05   0.25  2460681.63");
  p.Phase = 0.0f;
  p.Julday = 2460000.625;  // an exact tie rounds away from zero
  EXPECT_EQ(p.ToString(), "2025/01/06    03:05   0  2460000.63");
  p.Phase = 0.5f;
  p.Julday = 2460000.624999;
  EXPECT_EQ(p.ToString(), "2025/01/06    03:05   0.5  2460000.62");
  GropInfo_M_Size s;
  s.Year = 2025, s.Month = 11, s.Day = 5, s.Hour = 22, s.Minute = 28, s.HC_Distance = 356832;
  s.Julday = 2460985.4367;
  EXPECT_EQ(s.ToString(), "2025/11/05   22:28   356832Km  2460985.44");
  EXPECT_EQ(GropInfo_M_Phase::AdjestPrinting(9), "/0");
  EXPECT_EQ(GropInfo_M_Phase::AdjestPrinting(10), "/");
}

TEST(CelestialDistanceTest, MoonSpreadAndLerpSize) {
  EXPECT_NEAR(CelestialDistance::RateOfSizeChange(CbodyName::Moon), 12.38, 0.01);
  EXPECT_NEAR(CelestialDistance::RateOfSizeChange(CbodyName::Sun), 3.45, 0.01);

  // The focused body's marker record, as the shown sky has it: the Moon at start.
  SkyState::Reset();
  AstroMain::JD = 2460676.5;
  ShownSky::Moon = AstroMain::Moon();
  const float z = ShownSky::Moon.GeocentricEquatorial.z;
  EXPECT_FLOAT_EQ(AstroMain::LerpSize(),
                  (z - CelestialDistance::Near_Far[0][0]) /
                      (CelestialDistance::Near_Far[0][1] - CelestialDistance::Near_Far[0][0]));

  const struct {
    int body;
    float distance;
    double lerp;
  } cases[] = {
      {1, 0.0025f, (0.0025 - 0.0023822) / (0.0027187 - 0.0023822)},
      {1, 0.002f, 0},               // nearer than the nearest
      {1, 0.003f, 1},               // farther than the farthest
      {5, 0.3688339591026306f, 0},  // Mars at its nearest
  };
  for (const auto& c : cases) {
    ShownSky::CurrentPhysicalObject = c.body;
    ShownSky::record(c.body).GeocentricEquatorial.z = c.distance;
    EXPECT_NEAR(AstroMain::LerpSize(), c.lerp, 1e-3) << c.body << " at " << c.distance;
  }
  SkyState::Reset();
}

// The copiers give a fresh list each call, holding the kernel's block record for record.
TEST(QorAAArrays, CopiesAreFreshListsOfTheKernelsRecords) {
  std::vector<QorAA::RiseTransSetInfo> rts(3);
  const double jd = QorAA::GetJulianFromGregorian(2026, 6, 21, 0, 0, 0);
  QorAA::GetRiseTransitSetData(rts, jd, 4, -39.8262, 21.4225);
  ASSERT_EQ(rts.size(), 10u);
  QorAA::GetRiseTransitSetData(rts, jd, 4, -39.8262, 21.4225);
  ASSERT_EQ(rts.size(), 10u);
  QorAA::RiseTransSetInfo* block = nullptr;
  int count = 0;
  QorAA::GetRiseSetTimes(block, count, jd, 4, -39.8262, 21.4225);
  ASSERT_EQ(count, 10);
  EXPECT_EQ(std::memcmp(rts.data(), block, sizeof(QorAA::RiseTransSetInfo) * count), 0);

  std::vector<QorAA::YearMoonPhasesData> ymd;
  QorAA::GetMoonPhasesYearData(ymd, 2025);
  QorAA::YearMoonPhasesData* phases = nullptr;
  QorAA::MoonPhasesOfTheYear(2025, phases, count);
  ASSERT_EQ(ymd.size(), 52u);
  EXPECT_EQ(std::memcmp(ymd.data(), phases, 28 * 52), 0);

  std::vector<QorAA::YearMoonPerigeeApogeeData> sizes;
  QorAA::GetMoonSizesYearData(sizes, 2025);
  EXPECT_EQ(sizes.size() % 2, 0u);

  QorAA::GetRiseTransitSetData(rts, jd, 10, 0, 0);  // Star: the kernel gives no records
  EXPECT_TRUE(rts.empty());
  QorAA::FreeAll();
}

// The physical reader calls the kernel with the floats widened and reads its record from the
// caller's buffer.
TEST(QorAAArrays, PhysicalRecordsAreReadFromTheCallersBuffer) {
  unsigned char storage[64];
  void* buffer = storage;
  const auto sun = QorAA::GetCbodyPhysicalDescriptions<QorAA::CAAPhysicalSunDetails>(
      buffer, static_cast<int>(QorAA::PhysicalCbody::PhysicalSun), 2448908.5, 0.0f, 0.0f);
  QorAA::CAAPhysicalSunDetails direct;
  std::memcpy(&direct, storage, sizeof direct);
  EXPECT_EQ(std::memcmp(&sun, &direct, sizeof sun), 0);
  EXPECT_NEAR(sun.B0, 5.99, 0.005);  // Meeus, example 29.a
}

}  // namespace
}  // namespace qv
