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
          if (ref_jd < start) {
            // The reference extremum next to the transit after the start lies a little before
            // the start (the Moon culminates minutes away from its transit): the next one is
            // about a day later.
            EXPECT_GT(e.JD_Time - ref_jd, 0.9) << what;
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
      {"Mars with its lower culmination between 0 and 1 degree: up all day, no rise",
       CBODY::Mars,
       -11.93,
       78.92,
       2024,
       6,
       10,
       {T::Zenith, T::Nadir, T::TheMidnightSun}},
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

// The next events after moments where the search used to miss them, or report events that do
// not exist: a culmination inside the walk's first 0.05-day step (the next day's was returned),
// a rise searched for a body that never goes down (returned 1.14 days before the start), a set
// or a twilight not searched because the lower culmination lay within a degree or a tenth of a
// degree below the threshold. A kind listed without a time must not be in the array.
//
// Reference: PyEphem 4.1.4 (Debian python3-ephem), observer at 194 m, pressure 0, so altitudes
// are geometric and topocentric for the body's centre. Culminations: the first local maximum
// or minimum of that altitude after the start (a 2-minute scan, then a golden-section search to
// 0.01 s; refraction depends on the altitude alone and does not move an extremum). Crossings:
// next_rising / next_setting(use_center=True) from the start with the horizon at the geometric
// altitude that the kernel's refraction maps to the threshold (rise 0.05: -0.513803, set -0.583:
// -1.273015, planets 0: -0.573914, twilight -6: -6.744161 degrees). No time: PyEphem reports the
// body always above (AlwaysUpError) or never above (NeverUpError) that altitude.
TEST(RiseTransitSet, NextEventsAfterTheStartAgainstPyEphem) {
  using T = Type;
  struct Expected {
    T type;
    double ref_jd;  // NAN: no such event
  };
  struct Case {
    const char* what;
    CBODY body;
    double lon_west, lat;
    int utc[6];  // year, month, day, hour, minute, second
    std::vector<Expected> expected;
  };
  // clang-format off
  const Case cases[] = {
      {"the Sun at Greenwich, upper culmination 3.4 min after the start",
       CBODY::Sun, 0.0015, 51.4779, {2000, 1, 1, 12, 0, 0},
       {{T::Zenith, 2451545.0023667}, {T::Nadir, 2451545.5024576}, {T::Rise, 2451545.8389816},
        {T::Set, 2451545.1699219}, {T::CivilDawn, 2451545.8056743},
        {T::CivilDusk, 2451545.1990207}}},
      {"Venus at Tokyo, upper culmination 19.8 min after the start",
       CBODY::Venus, -139.6917, 35.6895, {2011, 3, 11, 0, 0, 0},
       {{T::Zenith, 2455631.5137808}, {T::Nadir, 2455632.0139429}, {T::Rise, 2455632.2975745},
        {T::Set, 2455631.7300003}}},
      {"Venus at Mecca, upper culmination 13.8 min after the start",
       CBODY::Venus, -39.8262, 21.4225, {2048, 5, 3, 8, 38, 37},
       {{T::Zenith, 2469199.8697330}, {T::Nadir, 2469200.3698603}, {T::Rise, 2469200.6038209},
        {T::Set, 2469200.1358760}}},
      {"Jupiter at Cape Town, upper culmination 14.2 min after the start",
       CBODY::Jupiter, -18.4241, -33.9249, {1976, 9, 30, 1, 52, 55},
       {{T::Zenith, 2443051.5882439}, {T::Nadir, 2443052.0868176}, {T::Rise, 2443052.3716532},
        {T::Set, 2443051.8019344}}},
      {"Mars at 70 N, upper culmination 23.7 min after the start",
       CBODY::Mars, 0.0, 70.0, {2020, 1, 1, 8, 40, 0},
       {{T::Zenith, 2458849.8775646}, {T::Nadir, 2458850.3775592}, {T::Rise, 2458850.8265432},
        {T::Set, 2458849.9318994}}},
      {"Mars at Longyearbyen, lower culmination 26.5 min after the start, never up",
       CBODY::Mars, -15.6267, 78.2232, {2020, 1, 1, 19, 35, 0},
       {{T::Zenith, 2458850.8332976}, {T::Nadir, 2458850.3343523}, {T::Rise, NAN}, {T::Set, NAN}}},
      {"Mars at Ny-Alesund, lower culmination 0.29 degrees up: neither rises nor sets",
       CBODY::Mars, -11.93, 78.92, {2024, 6, 10, 0, 0, 0},
       {{T::Zenith, 2460471.8284792}, {T::Nadir, 2460472.3268431}, {T::Rise, NAN}, {T::Set, NAN}}},
      {"the Sun at 65.5 N, lower culmination at -0.98 degrees: it sets before it rises",
       CBODY::Sun, 21.9426, 65.5, {2024, 6, 7, 0, 0, 0},
       {{T::Zenith, 2460469.0603727}, {T::Nadir, 2460468.5600853}, {T::Rise, 2460468.6130906},
        {T::Set, 2460468.5279439}, {T::CivilDawn, NAN}, {T::CivilDusk, NAN}}},
      // Grazing: near its lowest the Sun moves 0.01 degree (the walk's stop) in about 30 s.
      {"the Sun at 60 N, lower culmination 0.09 degrees below -6: civil dusk and dawn",
       CBODY::Sun, 21.9426, 60.0, {2024, 6, 12, 0, 0, 0},
       {{T::Zenith, 2460474.0610261}, {T::Nadir, 2460473.5608487}, {T::Rise, 2460473.6732481},
        {T::Set, 2460474.4563437}, {T::CivilDawn, 2460473.5736828},
        {T::CivilDusk, 2460473.5479582}, {T::NauticalDawn, NAN}, {T::NauticalDusk, NAN}}},
      // A walk forward from the lower culmination in 0.05-day steps can step over the 27 minutes
      // the Moon spends above 0.05 degrees; the rise is the one before this upper culmination.
      {"the Moon at 65.71 N, lower culmination 27.5 min after the start, upper 0.028 degrees "
       "above the rise threshold",
       CBODY::Moon, 144.58, 65.71, {2029, 10, 11, 12, 26, 39},
       {{T::Zenith, 2462421.5581420}, {T::Nadir, 2462421.0375808}, {T::Rise, 2462421.5489469},
        {T::Set, 2462421.6032903}}},
  };
  // clang-format on
  for (const Case& c : cases) {
    const double jd =
        GetJulianFromGregorian(c.utc[0], c.utc[1], c.utc[2], c.utc[3], c.utc[4], c.utc[5]);
    const auto events = search(jd, c.body, c.lon_west, c.lat);
    for (const RiseTransSetInfo& e : events) {
      EXPECT_GE(e.JD_Time - jd, 0.0)
          << c.what << " " << RiseTransitSetTypesToString(e.RiseSetTransit_TYPE);
    }
    for (const Expected& x : c.expected) {
      const std::string what =
          std::string(c.what) + " " + RiseTransitSetTypesToString(static_cast<int32_t>(x.type));
      const auto is_kind = [&](const RiseTransSetInfo& e) {
        return e.RiseSetTransit_TYPE == static_cast<int>(x.type);
      };
      const auto found = std::count_if(events.begin(), events.end(), is_kind);
      if (std::isnan(x.ref_jd)) {
        EXPECT_EQ(found, 0) << what;
        continue;
      }
      ASSERT_EQ(found, 1) << what;
      const auto e = std::find_if(events.begin(), events.end(), is_kind);
      EXPECT_TIME_NEAR(e->JD_Time, x.ref_jd, 60_s) << what;
    }
  }
}

// Over every place, body and moment of the reference set, and from nine later starts a tenth of
// a day apart (the culminations and crossings then fall at every distance from the start): no
// event lies before the start, every crossing's record sits within the walk's 0.01-degree stop
// of its threshold, and a second call gives the same bytes.
TEST(RiseTransitSet, NoEventBeforeTheStartCrossingsAtTheirThresholdsAndRepeatableCalls) {
  int crossings = 0;
  for (const Json& c : ref_data::load("rise_set.json").at("cases")) {
    const double lat = c.at("place").at("lat_deg").get<double>();
    const double lon_west = -c.at("place").at("lon_deg_east").get<double>();
    for (int k = 0; k < 10; ++k) {
      const double start = c.at("start_jd_utc").get<double>() + 0.1 * k;
      for (const Body& b : kBodies) {
        const std::string where =
            std::string(b.name) + " " + c.at("place").at("name").get<std::string>() + " " +
            c.at("start_utc").get<std::string>() + " + " + std::to_string(k) + " x 0.1 d";
        const auto events = search(start, b.code, lon_west, lat);
        for (const RiseTransSetInfo& e : events) {
          const std::string what = where + " " + RiseTransitSetTypesToString(e.RiseSetTransit_TYPE);
          EXPECT_GE(e.JD_Time - start, 0.0) << what;  // days
          double h0;
          bool rising;
          if (crossing_of(e.RiseSetTransit_TYPE, b.code, h0, rising)) {
            EXPECT_LT(std::abs(e.altitude - h0), 0.01) << what;
            ++crossings;
          }
        }
        const auto again = search(start, b.code, lon_west, lat);
        ASSERT_EQ(again.size(), events.size()) << where;
        EXPECT_EQ(std::memcmp(again.data(), events.data(), events.size() * sizeof events[0]), 0)
            << where;
      }
    }
  }
  EXPECT_GT(crossings, 1000);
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
