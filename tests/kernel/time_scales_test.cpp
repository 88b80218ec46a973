// Delta T, the leap-second table and the UTC <-> TT rule.
#include <gtest/gtest.h>

#include "delta_t.h"
#include "leap_seconds.h"
#include "ref_data.h"
#include "time_scales.h"

namespace {

using namespace qoraa;

TEST(DeltaT, EqualsTheEspenakMeeusPolynomialsAtEverySample) {
  for (const auto& c : ref_data::load("deltat.json").at("cases")) {
    EXPECT_NEAR(delta_t::seconds_at_year(c.at("year").get<double>()),
                c.at("delta_t_s").get<double>(), 1e-6)
        << c.at("year").get<double>();
    if (c.contains("jd")) {
      // The reference JD rounds the year to 1e-4 day; dT moves less than 1e-5 s in that.
      EXPECT_NEAR(delta_t::decimal_year(c.at("jd").get<double>()), c.at("year").get<double>(), 1e-6)
          << c.at("jd").get<double>();
    }
  }
}

// Each interval is closed at its start: at a boundary year the new expression holds; a
// microyear earlier, the old one (values from an independent transcription of the polynomials).
TEST(DeltaT, IntervalsAreClosedAtTheirStart) {
  struct Case {
    double year, at_start, just_before;
  };
  const Case cases[] = {
      {-500, 17203.6563390625, 17203.680014848},
      {500, 5710.0446703125, 5710.131798805177},
      {1600, 120.0, 120.25111498252795},
      {1700, 8.83, 8.992127764816814},
      {1800, 13.72, 13.756124792913496},
      {1860, 7.62, 7.569819625743094},
      {1900, -2.79, -2.701601107229237},
      {1920, 21.2, 21.18761976971682},
      {1941, 24.773141433749377, 24.772259181437207},
      {1961, 33.579880865652456, 33.55026181929159},
      {1986, 54.87773753824, 54.86785446211925},
      {2005, 64.670575, 64.72064595834559},
      {2050, 93.0, 93.00099911893011},
      {2150, 328.48, 328.4799973252003},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(delta_t::seconds_at_year(c.year), c.at_start, 1e-6) << c.year;
    EXPECT_NEAR(delta_t::seconds_at_year(c.year - 1e-6), c.just_before, 1e-6) << c.year;
  }
}

TEST(LeapSeconds, TableHas41RowsFrom1961To2017) {
  ASSERT_EQ(leap_seconds::kTableSize, 41);
  EXPECT_EQ(leap_seconds::kTable[0].start_jd, 2437300.5);
  EXPECT_EQ(leap_seconds::kTable[40].start_jd, 2457754.5);
  for (int i = 1; i < leap_seconds::kTableSize; ++i) {
    EXPECT_LT(leap_seconds::kTable[i - 1].start_jd, leap_seconds::kTable[i].start_jd);
  }
}

TEST(LeapSeconds, RowIsTheLastOneStartingOnOrBeforeTheDate) {
  struct Case {
    double jd, tai_minus_utc;
  };
  const Case cases[] = {
      {2437300.4999, 0.0},                                          // before 1961
      {2437300.5, 1.4228180},                                       // first row, MJD = B
      {2439126.5, 4.3131700},                                       // 1966-01-01
      {2441317.4999, 4.2131700 + (41316.9999 - 39126) * 0.002592},  // just before 1972
      {2441317.5, 10.0},                                            // 1972-01-01
      {2451179.4999, 31.0},                                         // the moment before 1999
      {2451179.5, 32.0},
      {2457754.5, 37.0},  // 2017-01-01
      {2470000.5, 37.0},  // and from then on
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(leap_seconds::tai_minus_utc(c.jd), c.tai_minus_utc, 1e-9) << c.jd;
  }
}

TEST(TimeScales, InsideTheTableSpanTTMinusUTCIsTaiMinusUtcPlus32184) {
  for (double jd : {2437300.5, 2441317.5, 2451545.0, 2458254.5}) {
    EXPECT_NEAR((time_scales::utc_to_tt(jd) - jd) * 86400, leap_seconds::tai_minus_utc(jd) + 32.184,
                1e-4)
        << jd;
  }
}

TEST(TimeScales, OutsideTheTableSpanTTMinusUTCIsDeltaT) {
  for (double jd : {2437300.4, 2458254.6, 2415020.0, 2488070.0}) {
    EXPECT_NEAR((time_scales::utc_to_tt(jd) - jd) * 86400, delta_t::seconds(jd), 1e-4) << jd;
  }
}

TEST(TimeScales, TTToUTCUndoesUTCToTT) {
  // Exact inverse wherever Delta T and the table barely change between the two moments.
  for (double jd : {2299160.5, 2433000.25, 2441317.6, 2451545.0, 2460000.75, 2500000.5}) {
    EXPECT_NEAR(time_scales::tt_to_utc(time_scales::utc_to_tt(jd)), jd, 2e-9) << jd;
  }
}

}  // namespace

namespace {

// A year's span gives the decimal year of every moment it contains exactly as decimal_year()
// does, and contains only moments of that year and calendar: around New Year, the calendar switch
// of 1582 and the Julian leap day.
TEST(DeltaT, YearSpanAnswersAsDecimalYearInsideItsSpan) {
  using namespace qoraa;
  const double jds[] = {2460676.5 - 1e-6, 2460676.5,      2460676.5 + 200.25, 2299160.5 - 1e-6,
                        2299160.5,        2299160.5 + 30, 2298883.5 + 59,     1721423.5 - 0.5};
  for (double jd : jds) {
    const delta_t::YearSpan span = delta_t::year_span(jd);
    ASSERT_TRUE(span.contains(jd)) << jd;
    for (double probe : {jd, span.start, span.end - 1e-6, (span.start + span.end) / 2}) {
      EXPECT_EQ(span.decimal_year(probe), delta_t::decimal_year(probe)) << jd << " " << probe;
    }
    EXPECT_NE(delta_t::year_span(span.end).start, span.start) << jd;
  }
}

}  // namespace
