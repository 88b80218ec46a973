// Julian Day <-> calendar and the Hijri calendar through the C interface.
#include <gtest/gtest.h>

#include <array>

#include "QorAA.h"
#include "ref_data.h"

namespace {

using ref_data::Json;
using Date = std::array<int32_t, 3>;      // year, month, day
using DateTime = std::array<int32_t, 6>;  // and hour, minute, second

double jd_of(const DateTime& g) {
  return GetJulianFromGregorian(g[0], g[1], g[2], g[3], g[4], g[5]);
}

DateTime split(double jd) {
  DateTime v{};
  GetGregorianFromJulian(jd, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
  return v;
}

TEST(Calendar, GregorianToJdMatchesTheProlepticReference) {
  for (const Json& c : ref_data::load("calendars.json").at("gregorian_to_jd")) {
    const double jd = jd_of(c.at("gregorian").get<DateTime>());
    // Exact to the resolution of a double near the JD (< 0.1 ms).
    EXPECT_NEAR(jd, c.at("jd").get<double>(), 1e-9) << c.at("gregorian");
  }
}

// INT is the floor: the rows where a literal trunc(x - 1) for negative x would give a day less.
TEST(Calendar, NegativeYearsUseTheFloorForINT) {
  int rows = 0;
  for (const Json& c : ref_data::load("calendars.json").at("gregorian_to_jd")) {
    if (!c.contains("kernel_INT_rule_jd")) continue;
    ++rows;
    const double jd = jd_of(c.at("gregorian").get<DateTime>());
    EXPECT_NEAR(jd, c.at("jd").get<double>(), 1e-9);
    EXPECT_GT(jd - c.at("kernel_INT_rule_jd").get<double>(), 0.999);
  }
  EXPECT_EQ(rows, 6);
}

TEST(Calendar, JdToDateUsesJulianBefore1582AndTruncatesSeconds) {
  for (const Json& c : ref_data::load("calendars.json").at("jd_to_date")) {
    const auto v = split(c.at("jd").get<double>());
    const auto d = c.at("date").get<Date>();
    const auto t = c.at("time").get<std::array<int32_t, 3>>();
    EXPECT_EQ((DateTime{d[0], d[1], d[2], t[0], t[1], t[2]}), v) << c.at("jd");
  }
}

TEST(Calendar, DocumentedCases) {
  EXPECT_EQ(GetJulianFromGregorian(2000, 1, 1, 12, 0, 0), 2451545.0);
  EXPECT_EQ(split(2451545.0), (DateTime{2000, 1, 1, 12, 0, 0}));
  // February counts as month 14 of the year before.
  EXPECT_EQ(GetJulianFromGregorian(2000, 3, 1, 0, 0, 0), 2451604.5);
  EXPECT_EQ(GetJulianFromGregorian(2000, 2, 29, 0, 0, 0), 2451603.5);
  // The Gregorian reform: 1582-10-15 follows 1582-10-04 (Julian).
  EXPECT_EQ(split(2299160.5), (DateTime{1582, 10, 15, 0, 0, 0}));
  EXPECT_EQ(split(2299159.5), (DateTime{1582, 10, 4, 0, 0, 0}));
}

TEST(Calendar, RoundTripBefore1582ReturnsTheJulianCalendarDate) {
  // 1000-01-01 read as proleptic Gregorian is five days later than the Julian-calendar
  // 1000-01-01: it comes back as 999-12-27 (Julian).
  const double jd = GetJulianFromGregorian(1000, 1, 1, 0, 0, 0);
  EXPECT_EQ(jd, 2086302.5);
  EXPECT_EQ(split(jd), (DateTime{999, 12, 27, 0, 0, 0}));
}

TEST(Calendar, WholeSecondsSurviveTheRoundTripUnlessTheJdFallsAHairShort) {
  // The split truncates: a JD built from whole seconds can come back a second short when the
  // double lands just below the second. Count both outcomes over a day of seconds.
  int exact = 0, one_short = 0;
  for (int s = 0; s < 86400; s += 7) {
    const int h = s / 3600, m = s / 60 % 60, sec = s % 60;
    const auto v = split(GetJulianFromGregorian(2024, 6, 1, h, m, sec));
    ASSERT_EQ(v[0], 2024);
    ASSERT_EQ(v[2], 1);
    const int back = v[3] * 3600 + v[4] * 60 + v[5];
    if (back == s) {
      ++exact;
    } else {
      ASSERT_EQ(back, s - 1) << s;
      ++one_short;
    }
  }
  EXPECT_GT(exact, 0);
  EXPECT_GT(one_short, 0);  // the documented quirk is reproduced, not hidden
}

TEST(Hijri, GregorianToHijriIsTheTabularCivilCalendar) {
  for (const Json& c : ref_data::load("calendars.json").at("gregorian_to_hijri")) {
    Date date = c.at("gregorian_proleptic").get<Date>();
    GregorianToHijry(&date[0], &date[1], &date[2]);
    EXPECT_EQ(date, c.at("hijri").get<Date>()) << c.at("gregorian_proleptic");
  }
}

TEST(Hijri, HijriToGregorianGivesTheCalendarInForce) {
  for (const Json& c : ref_data::load("calendars.json").at("hijri_to_gregorian")) {
    Date date = c.at("hijri").get<Date>();
    HijryToGregorian(&date[0], &date[1], &date[2]);
    EXPECT_EQ(date, c.at("date").get<Date>()) << c.at("hijri");
  }
}

TEST(Hijri, DocumentedCasesAndTheLastDayOfALeapYear) {
  struct Case {
    Date in, out;
    bool to_hijri;
  };
  const Case cases[] = {
      {{1, 1, 1}, {622, 7, 16}, false},  // the epoch, a Julian-calendar date
      {{2000, 1, 1}, {1420, 9, 24}, true},
      {{1442, 12, 30}, {2021, 8, 9}, false},  // day 355 of a leap year
      {{2021, 8, 9}, {1442, 12, 30}, true},
      {{2021, 8, 10}, {1443, 1, 1}, true},
      {{2007, 1, 14}, {1427, 12, 24}, true},  // Meeus's count gives month 0 here unmended
      {{2007, 1, 19}, {1427, 12, 29}, true},  // the last day of a 354-day year
      {{2007, 1, 20}, {1428, 1, 1}, true},
  };
  for (const Case& c : cases) {
    auto v = c.in;
    if (c.to_hijri) {
      GregorianToHijry(&v[0], &v[1], &v[2]);
    } else {
      HijryToGregorian(&v[0], &v[1], &v[2]);
    }
    EXPECT_EQ(v, c.out) << c.in[0] << "-" << c.in[1] << "-" << c.in[2];
  }
}

TEST(Hijri, EveryDayOfTwoCyclesRoundTrips) {
  // 60 Hijri years from 1400: the day after each date is the next Hijri day.
  double jd = GetJulianFromGregorian(1979, 11, 21, 12, 0, 0);  // 1 Muharram 1400
  int32_t y = 1979, m = 11, d = 21;
  GregorianToHijry(&y, &m, &d);
  ASSERT_EQ((Date{y, m, d}), (Date{1400, 1, 1}));
  for (int i = 0; i < 60 * 355; ++i, jd += 1) {
    DateTime g = split(jd);
    int32_t hy = g[0], hm = g[1], hd = g[2];
    GregorianToHijry(&hy, &hm, &hd);
    int32_t gy = hy, gm = hm, gd = hd;
    HijryToGregorian(&gy, &gm, &gd);
    ASSERT_EQ((Date{gy, gm, gd}), (Date{g[0], g[1], g[2]})) << hy << "-" << hm << "-" << hd;
    ASSERT_TRUE(hd >= 1 && hd <= 30 && hm >= 1 && hm <= 12);
  }
}

}  // namespace
