// Rise, transit, set and twilight search through the C interface, against the reference
// crossings and altitude extrema (Astronomy Engine, checked against PyEphem), and its edge cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "QorAA.h"
#include "ref_data.h"
#include "tests/support/unit_matchers.h"

namespace {

using ref_data::Json;
using Type = RiseTransitSetDetailsType;

constexpr double kDay = 86400.0;

std::vector<RiseTransSetInfo> search(double jd, CBODY body, double lon_west, double lat) {
  RiseTransSetInfo* data = nullptr;
  int32_t count = -1;
  GetRiseSetTimes(&data, &count, jd, static_cast<int32_t>(body), lon_west, lat);
  std::vector<RiseTransSetInfo> out(data, data + count);
  FreeAll();
  return out;
}

std::vector<int> types(const std::vector<RiseTransSetInfo>& events) {
  std::vector<int> out;
  for (const auto& e : events)
    out.push_back(e.RiseSetTransit_TYPE);
  return out;
}

bool sun_or_moon(CBODY b) {
  return b == CBODY::Sun || b == CBODY::Moon;
}

// The refracted altitude an event crosses, and whether it is a rising crossing.
bool crossing_of(int type, CBODY body, double& h0, bool& rising) {
  switch (static_cast<Type>(type)) {
    case Type::Rise:
      h0 = sun_or_moon(body) ? 0.05 : 0.0;
      rising = true;
      return true;
    case Type::Set:
      h0 = sun_or_moon(body) ? -0.583 : 0.0;
      rising = false;
      return true;
    case Type::CivilDawn:
    case Type::CivilDusk:
      h0 = -6;
      break;
    case Type::NauticalDawn:
    case Type::NauticalDusk:
      h0 = -12;
      break;
    case Type::AstronomicalDawn:
    case Type::AstronomicalDusk:
      h0 = -18;
      break;
    default:
      return false;
  }
  rising = type >= static_cast<int>(Type::AstronomicalDawn);
  return true;
}

struct Body {
  const char* name;
  CBODY code;
};
constexpr Body kBodies[] = {{"Sun", CBODY::Sun},
                            {"Moon", CBODY::Moon},
                            {"Venus", CBODY::Venus},
                            {"Mars", CBODY::Mars},
                            {"Jupiter", CBODY::Jupiter}};

// Every event against the reference of the same kind: culminations against the altitude extrema,
// crossings against the reference crossing of the same refracted altitude and direction. Up to
// 60 degrees of latitude: 60 s, the Moon 120 s. Above 60 degrees the altitude near a crossing
// changes as slowly as a few hundredths of a degree per minute, so the walk's 0.01-degree stop
// alone is worth tens of seconds: 180 s there, the Moon 240 s.
TEST(RiseTransitSet, EventsMatchTheReferenceCrossingsAndExtrema) {
  double worst_low = 0, worst_high = 0;
  int compared = 0;
  for (const Json& c : ref_data::load("rise_set.json").at("cases")) {
    const double start = c.at("start_jd_utc").get<double>();
    const double lat = c.at("place").at("lat_deg").get<double>();
    const double lon_west = -c.at("place").at("lon_deg_east").get<double>();
    const bool high = std::abs(lat) > 60;
    for (const Body& b : kBodies) {
      const Json& ref = c.at("bodies").at(b.name);
      const unit_matchers::Duration tol{(high ? 180.0 : 60.0) +
                                        (b.code == CBODY::Moon ? 60.0 : 0.0)};
      const std::string where = std::string(b.name) + " " +
                                c.at("place").at("name").get<std::string>() + " " +
                                c.at("start_utc").get<std::string>();
      for (const RiseTransSetInfo& e : search(start, b.code, lon_west, lat)) {
        const int type = e.RiseSetTransit_TYPE;
        const std::string what = where + " " + RiseTransitSetTypesToString(type);
        double ref_jd = NAN;
        if (type == static_cast<int>(Type::Zenith) || type == static_cast<int>(Type::Nadir)) {
          const Json& transit =
              ref.at(type == static_cast<int>(Type::Zenith) ? "upper_transit" : "lower_transit");
          if (transit.at("extremum").is_null()) continue;  // not interior: no reference extremum
          ref_jd = transit.at("extremum").at("jd_utc").get<double>();
          if (ref_jd - start < 0.05 && e.JD_Time - ref_jd > 0.9) {
            // The extremum lies within the walk's first 0.05-day step and the second sample is
            // already past it: the walk reports "not found" and the search takes the next one,
            // a day later. That is the method, not an error.
            EXPECT_LT(e.JD_Time - ref_jd, 1.1) << what;
            continue;
          }
        } else {
          double h0;
          bool rising;
          if (!crossing_of(type, b.code, h0, rising)) continue;
          for (const Json& x : ref.at("crossings")) {
            if (std::abs(x.at("refracted_deg").get<double>() - h0) > 1e-9) continue;
            const Json& r = x.at(rising ? "rising" : "setting");
            if (r.is_object()) {
              ref_jd = r.at("jd_utc").get<double>();
            } else {
              // No such crossing within a day: the kernel must not claim a converged one there
              // (it gives the last sample of a walk that found nothing, or a later crossing).
              const bool in_day = e.JD_Time >= start && e.JD_Time <= start + 1.0;
              EXPECT_FALSE(in_day && std::abs(e.altitude - h0) < 0.01) << what;
            }
          }
          if (std::isnan(ref_jd)) continue;
        }
        const double dt = std::abs(e.JD_Time - ref_jd) * kDay;
        (high ? worst_high : worst_low) = std::max(high ? worst_high : worst_low, dt);
        ++compared;
        EXPECT_TIME_NEAR(e.JD_Time, ref_jd, tol) << what;
      }
    }
  }
  EXPECT_GT(compared, 250);
  std::printf("%d events; worst %.1f s up to 60 degrees, %.1f s above\n", compared, worst_low,
              worst_high);
}

// Each event carries the refracted altitude and azimuth that the exported functions give at its
// time, for the place narrowed to single precision at 194 m (a crossing's time is that of its
// last sample).
TEST(RiseTransitSet, EventsSitWhereTheExportedFunctionsPutTheBody) {
  const double lon_west = -39.8262, lat = 21.4225;  // Mecca
  const double jd = GetJulianFromGregorian(2026, 6, 21, 0, 0, 0);
  const double lon_f = static_cast<float>(lon_west), lat_f = static_cast<float>(lat);
  for (CBODY body : {CBODY::Sun, CBODY::Moon, CBODY::Mars}) {
    for (const RiseTransSetInfo& e : search(jd, body, lon_west, lat)) {
      if (e.RiseSetTransit_TYPE == static_cast<int>(Type::Zenith) ||
          e.RiseSetTransit_TYPE == static_cast<int>(Type::Nadir)) {
        continue;  // time one (vanishing) step past the last sample
      }
      CelestialBodyDetails geo{};
      GetGeocentricRaDecl(e.JD_Time, static_cast<int32_t>(body), &geo, 0);
      Vec2 topo{}, hz{};
      GetTopocentricRaDecl(&topo, geo, lon_f, lat_f, 194.0, 0);
      Get_Azim_Alt(e.JD_Time, topo, &hz, lon_f, lat_f, 1010.0f, 10.0f);
      EXPECT_NEAR(e.altitude, hz.Y, 1e-9) << RiseTransitSetTypesToString(e.RiseSetTransit_TYPE);
      EXPECT_NEAR(e.azemith, hz.X, 1e-9);
    }
  }
}

// The kinds and order of the records for days that exercise each branch of the search.
TEST(RiseTransitSet, RecordKindsForPolarDayNightAndTwilightLimits) {
  using T = Type;
  struct Case {
    const char* what;
    CBODY body;
    double lon_west, lat;
    int y, m, d;
    std::vector<T> expected;
  };
  const Case cases[] = {
      {"Mecca at the June solstice: all ten",
       CBODY::Sun,
       -39.8262,
       21.4225,
       2026,
       6,
       21,
       {T::Zenith, T::Nadir, T::Rise, T::Set, T::CivilDawn, T::CivilDusk, T::NauticalDawn,
        T::NauticalDusk, T::AstronomicalDawn, T::AstronomicalDusk}},
      {"Ny-Alesund in June: the midnight Sun",
       CBODY::Sun,
       -11.93,
       78.92,
       2024,
       6,
       10,
       {T::Zenith, T::Nadir, T::TheMidnightSun}},
      {"Ny-Alesund in December: polar night with nautical and astronomical twilight",
       CBODY::Sun,
       -11.93,
       78.92,
       2024,
       12,
       10,
       {T::Zenith, T::Nadir, T::PolarNight, T::NauticalDawn, T::NauticalDusk, T::AstronomicalDawn,
        T::AstronomicalDusk}},
      {"Reykjavik at midsummer: rise and set, no twilight pair",
       CBODY::Sun,
       21.9426,
       64.1466,
       2024,
       6,
       21,
       {T::Zenith, T::Nadir, T::Rise, T::Set}},
      {"the Moon above the horizon all day",
       CBODY::Moon,
       -11.93,
       78.92,
       2024,
       6,
       10,
       {T::Zenith, T::Nadir, T::TheMidnightSun}},
      {"Mars with its lower culmination between 0 and 1 degree: a rise is still searched",
       CBODY::Mars,
       -11.93,
       78.92,
       2024,
       6,
       10,
       {T::Zenith, T::Nadir, T::TheMidnightSun, T::Rise}},
  };
  for (const Case& c : cases) {
    const auto events =
        search(GetJulianFromGregorian(c.y, c.m, c.d, 0, 0, 0), c.body, c.lon_west, c.lat);
    std::vector<int> expected;
    for (T t : c.expected)
      expected.push_back(static_cast<int>(t));
    EXPECT_EQ(types(events), expected) << c.what;
  }
}

// Zenith and Nadir lead the array in that order, also when the lower culmination comes first.
TEST(RiseTransitSet, ZenithIsFirstEvenWhenTheNadirComesFirstInTime) {
  const auto events =
      search(GetJulianFromGregorian(2024, 6, 10, 0, 0, 0), CBODY::Moon, -11.93, 78.92);
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[0].RiseSetTransit_TYPE, static_cast<int>(Type::Zenith));
  EXPECT_EQ(events[1].RiseSetTransit_TYPE, static_cast<int>(Type::Nadir));
  EXPECT_LT(events[1].JD_Time, events[0].JD_Time);
  EXPECT_GT(events[0].altitude, events[1].altitude);
}

// Nothing is kept between calls, and the place is used in single precision: the same moment and
// place, or the place already rounded to floats, give byte-identical arrays.
TEST(RiseTransitSet, RepeatedCallsAndFloatRoundedPlacesGiveIdenticalArrays) {
  const double jd = GetJulianFromGregorian(2025, 3, 30, 0, 0, 0);
  const double lon_west = -46.6753, lat = 24.7136;
  const auto first = search(jd, CBODY::Sun, lon_west, lat);
  search(jd, CBODY::Moon, lon_west, lat);  // another search in between
  const auto again = search(jd, CBODY::Sun, lon_west, lat);
  const auto rounded =
      search(jd, CBODY::Sun, static_cast<float>(lon_west), static_cast<float>(lat));
  ASSERT_EQ(first.size(), 10u);
  ASSERT_EQ(again.size(), first.size());
  ASSERT_EQ(rounded.size(), first.size());
  EXPECT_EQ(std::memcmp(first.data(), again.data(), first.size() * sizeof first[0]), 0);
  EXPECT_EQ(std::memcmp(first.data(), rounded.data(), first.size() * sizeof first[0]), 0);
}

TEST(RiseTransitSet, ABodyWithoutAPositionModelGivesNoRecords) {
  for (int32_t code : {10, 0, 42}) {
    RiseTransSetInfo* data = reinterpret_cast<RiseTransSetInfo*>(&code);
    int32_t count = -1;
    GetRiseSetTimes(&data, &count, 2460000.5, code, 0, 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(data, nullptr);
  }
  FreeAll();
}

}  // namespace
