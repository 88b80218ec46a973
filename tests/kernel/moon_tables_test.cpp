// The year's Moon phase and perigee/apogee tables through the C interface, against the reference
// events (Astronomy Engine refined to apparent longitudes; apsides DE405 or PyEphem), and their
// k ranges and order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "QorAA.h"
#include "ref_data.h"
#include "tests/support/unit_matchers.h"

namespace {

using ref_data::Json;

std::vector<YearMoonPhasesData> phases(int year) {
  YearMoonPhasesData* data = nullptr;
  int32_t count = -1;
  MoonPhasesOfTheYear(year, &data, &count);
  std::vector<YearMoonPhasesData> out(data, data + count);
  FreeAll();
  return out;
}

std::vector<YearMoonPerigeeApogeeData> apsides(int year) {
  YearMoonPerigeeApogeeData* data = nullptr;
  int32_t count = -1;
  MoonPerigeeApogeeOfTheYear(year, &data, &count);
  std::vector<YearMoonPerigeeApogeeData> out(data, data + count);
  FreeAll();
  return out;
}

template <class Record>
double jd_of(const Record& r) {
  return GetJulianFromGregorian(r.year, r.month, r.day, r.hour, r.minute, r.second);
}

int year_of(const Json& event) {
  return std::stoi(event.at("utc").get<std::string>().substr(0, 4));
}

// Every reference phase is in its year's table with the same phase within 60 s (the records
// truncate to the second, as the reference's utc does), and the table holds no other phase of
// that year.
TEST(MoonPhases, EveryReferencePhaseIsInItsYearsTableWithin60s) {
  std::map<int, std::vector<const Json*>> by_year;
  for (const Json& e : ref_data::load("moon_phases.json").at("events"))
    by_year[year_of(e)].push_back(&e);
  double worst = 0;
  for (const auto& [year, events] : by_year) {
    const auto table = phases(year);
    int in_year = 0;
    for (const auto& r : table)
      in_year += r.year == year;
    EXPECT_EQ(in_year, static_cast<int>(events.size())) << year;
    for (const Json* e : events) {
      const double ref_jd = e->at("jd_utc").get<double>();
      const YearMoonPhasesData* nearest = nullptr;
      for (const auto& r : table) {
        if (r.phase != static_cast<float>(e->at("phase").get<double>())) continue;
        if (!nearest || std::abs(jd_of(r) - ref_jd) < std::abs(jd_of(*nearest) - ref_jd))
          nearest = &r;
      }
      if (!nearest) {
        ADD_FAILURE() << "no such phase in the table: " << e->at("utc") << " " << e->at("phase");
        continue;
      }
      worst = std::max(worst, std::abs(jd_of(*nearest) - ref_jd) * 86400.0);
      EXPECT_TIME_NEAR(jd_of(*nearest), ref_jd, 60_s)
          << e->at("utc") << " phase " << e->at("phase");
    }
  }
  std::printf("phases: worst %.1f s over %zu years\n", worst, by_year.size());
}

// Perigees within 35 min and 20 km, apogees within 10 min and 10 km of the best reference
// (Meeus gives 31 min and 3 min as the largest time errors of the method).
TEST(MoonApsides, EveryReferenceApsisIsInItsYearsTable) {
  std::map<int, std::vector<const Json*>> by_year;
  for (const Json& e : ref_data::load("lunar_apsides.json").at("events"))
    by_year[year_of(e)].push_back(&e);
  double worst[2][2] = {};  // [perigee, apogee][minutes, km]
  for (const auto& [year, events] : by_year) {
    const auto table = apsides(year);
    int in_year = 0;
    for (const auto& r : table)
      in_year += r.year == year;
    EXPECT_EQ(in_year, static_cast<int>(events.size())) << year;
    for (const Json* e : events) {
      const bool perigee = e->at("kind").get<std::string>() == "perigee";
      const double ref_jd = e->at("ref").at("jd_utc").get<double>();
      const double ref_km = e->at("ref").at("dist_km").get<double>();
      const YearMoonPerigeeApogeeData* nearest = nullptr;
      // Perigees at even indices, apogees at odd ones.
      for (std::size_t i = perigee ? 0 : 1; i < table.size(); i += 2) {
        if (!nearest || std::abs(jd_of(table[i]) - ref_jd) < std::abs(jd_of(*nearest) - ref_jd))
          nearest = &table[i];
      }
      if (!nearest) {
        ADD_FAILURE() << "no " << e->at("kind") << " in the table of " << year;
        continue;
      }
      const int k = perigee ? 0 : 1;
      worst[k][0] = std::max(worst[k][0], std::abs(jd_of(*nearest) - ref_jd) * 1440.0);
      worst[k][1] = std::max(worst[k][1], std::abs(nearest->distance - ref_km));
      EXPECT_TIME_NEAR(jd_of(*nearest), ref_jd, perigee ? 35_min : 10_min)
          << e->at("utc") << " " << e->at("kind");
      EXPECT_DISTANCE_NEAR(nearest->distance, ref_km, perigee ? 20_km : 10_km)
          << e->at("utc") << " " << e->at("kind");
    }
  }
  std::printf("perigees: worst %.1f min %.1f km; apogees: worst %.1f min %.1f km\n", worst[0][0],
              worst[0][1], worst[1][0], worst[1][1]);
}

// 2025: k = 309 (the new Moon of 2024-12-30) to 321 (January 2026), 52 records; 1999 starts at
// k = -13, before its first of January.
TEST(MoonPhases, TheKRangeIsALittleWiderThanTheYear) {
  const auto y2025 = phases(2025);
  ASSERT_EQ(y2025.size(), 52u);
  EXPECT_EQ(y2025.front().year, 2024);
  EXPECT_EQ(y2025.front().month, 12);
  EXPECT_EQ(y2025.front().day, 30);
  EXPECT_EQ(y2025.front().phase, 0.0f);
  EXPECT_EQ(y2025.back().year, 2026);
  EXPECT_EQ(y2025.back().month, 1);
  const auto y1999 = phases(1999);
  ASSERT_FALSE(y1999.empty());
  EXPECT_EQ(y1999.front().year, 1998);
  EXPECT_EQ(y1999.front().phase, 0.0f);
}

// Over two centuries: the tables run in time order, the phases cycle 0, 0.25, 0.5, 0.75 and the
// apsides alternate perigee and apogee with distances in their ranges.
TEST(MoonTables, TimeOrderPhaseCycleAndDistanceRanges) {
  for (int year = 1900; year <= 2100; year += 7) {
    const auto p = phases(year);
    for (std::size_t i = 0; i < p.size(); ++i) {
      EXPECT_EQ(p[i].phase, 0.25f * (i % 4)) << year;
      if (i > 0) {
        EXPECT_GT(jd_of(p[i]), jd_of(p[i - 1])) << year;
      }
    }
    const auto a = apsides(year);
    ASSERT_EQ(a.size() % 2, 0u) << year;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (i > 0) {
        EXPECT_GT(jd_of(a[i]), jd_of(a[i - 1])) << year;
      }
      if (i % 2 == 0) {
        EXPECT_GT(a[i].distance, 356000.0f) << year;
        EXPECT_LT(a[i].distance, 370500.0f) << year;
      } else {
        EXPECT_GT(a[i].distance, 404000.0f) << year;
        EXPECT_LT(a[i].distance, 406800.0f) << year;
      }
    }
  }
}

}  // namespace
