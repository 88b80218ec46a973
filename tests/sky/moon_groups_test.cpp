// The Moon event lists, their text forms, the distance scale and the facade's array copiers.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "sky/astro_main.h"
#include "sky/celestial_distance.h"
#include "sky/grop_info_m_phase.h"
#include "sky/grop_info_m_size.h"
#include "sky/qor_aa.h"
#include "sky/shown_sky.h"
#include "sky/sky_state.h"

namespace qv {
namespace {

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
