/*
 * Checks how a zone name becomes a UTC offset, a display text and an Arabic name. A zone is set
 * directly or looked up from coordinates, then matched against a table; the match leaves an offset
 * and a row index in static state, which the text functions read afterwards. That state outlives a
 * test, so the fixture resets it on both sides. Most cases use a small table written here, while
 * others drop it to exercise the shipped tables.
 */
#include <date/date.h>
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/date_time.h"
#include "platform/zone_lookup/fake_zone_lookup.h"
#include "platform/zone_lookup/zone_lookup.h"
#include "platform/zone_lookup/zone_offset.h"
#include "shell/app_data.h"
#include "sky/shown_sky.h"
#include "time/time_date.h"
#include "time/time_state.h"
#include "time/time_type.h"
#include "time/tz_data.h"

namespace qv::test {
namespace {

class TzDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TimeState::Reset();
    // The rows are chosen for their differences: half and three-quarter hours, a negative offset,
    // two different offset columns, and one zone spelled twice with different offsets.
    tzData::LisOfTimeZoneData = tzData::ParseZoneTable(
        "zone,offset,offset_dst\n"
        "Asia/Riyadh,10800,10800\n"
        "America/Argentina/Buenos_Aires,-10800,-10800\n"
        "Etc/GMT-3,10800,10800\n"
        "Asia/Kolkata,19800,19800\n"
        "America/St_Johns,-12600,-9000\n"
        "asia/kathmandu,20000,20000\n"
        "Asia/Kathmandu,20700,20700\n");
    // Names pair with table rows by position, so line order matters. The "x" stands at index 5,
    // opposite the lower-case Kathmandu row, and would show up if that row were matched.
    tzData::arabic_tz_names =
        tzData::ParseNames("الرياض\nبوينوس آيرس\nغرينتش+٠٣:٠٠\nكولكاتا\nسانت جونز\nx\nكاتماندو\n");
  }
  // The installed lookup may be a test's local object, already destroyed by now, so the pointer
  // must not stay for the next test.
  void TearDown() override {
    TimeState::Reset();
    platform::ZoneLookup::install(nullptr);
  }
  // Setting the name alone changes no offset; the match must follow it.
  static void pick(const std::string& zone) {
    tzData::Current_TimeZoneName = zone;
    tzData::MatchTimeZoneName4Offsets();
  }
};

TEST_F(TzDataTest, ZoneNamesAndOffsetTexts) {
  struct Case {
    const char* zone;
    const char* name;
    const char* offset;
    const char* arabic;
  };
  const Case cases[] = {
      {"Asia/Riyadh", "Riyadh UTC", "+3", "الرياض"},
      {"America/Argentina/Buenos_Aires", "Argentina/Buenos Aires UTC", "-3", "بوينوس آيرس"},
      {"Etc/GMT-3", "UTC", "+3", "غرينتش+٠٣:٠٠"},
      {"Asia/Kolkata", "Kolkata UTC", "+5.5", "كولكاتا"},
      {"America/St_Johns", "St Johns UTC", "-3.5", "سانت جونز"},
      // Two rows differing in letter case: the later one wins.
      {"ASIA/KATHMANDU", "KATHMANDU UTC", "+5.75", "كاتماندو"},
  };
  for (const auto& c : cases) {
    pick(c.zone);
    EXPECT_EQ(tzData::ProcessTimeZoneNameFormat(0), c.name);
    EXPECT_EQ(tzData::ProcessTimeZoneNameFormat(1), c.zone);
    // Seconds become decimal hours: 20700 / 3600 = 5.75. St Johns gives -12600 / 3600 = -3.5, from
    // the first offset column and not the second.
    EXPECT_EQ(tzData::OffsetText(), c.offset) << c.zone;
    EXPECT_EQ(tzData::ArabicName(), c.arabic) << c.zone;
  }
  // Without a slash no place part is left, so only the suffix with its leading space remains.
  tzData::Current_TimeZoneName = "UTC";
  EXPECT_EQ(tzData::ProcessTimeZoneNameFormat(0), " UTC");
}

TEST_F(TzDataTest, AnUnknownZoneKeepsThePreviousOffset) {
  pick("Asia/Kolkata");
  pick("Mars/Olympus_Mons");
  EXPECT_EQ(tzData::Current_TimeZoneName, "Mars/Olympus_Mons");
  EXPECT_EQ(tzData::Current_TimeZoneOffset, 19800);
  // Rows count from 0 without the header, so Kolkata is 3; the failed match left it there.
  EXPECT_EQ(tzData::Tz_index_in_CSV, 3);
}

TEST_F(TzDataTest, ThePlaceIsLookedUpAndItsRowMatched) {
  platform::FakeZoneLookup fake;
  fake.add_area(20, 30, 40, 50, "Asia/Riyadh");
  platform::ZoneLookup::install(&fake);
  tzData::UpdatetzInfo(24.7, 46.7);
  EXPECT_EQ(tzData::Current_TimeZoneName, "Asia/Riyadh");
  EXPECT_EQ(tzData::Current_TimeZoneOffset, 10800);

  // Without a place given, the pin's (the shown sky's place, which the markers keep).
  ShownSky::Latitude = -34.6f;
  ShownSky::Longitude = -58.4f;
  tzData::UpdatetzInfo();
  // Must hold before calls[1] is read. The second point lies outside the fake's area, so only the
  // coordinates passed on are checked.
  ASSERT_EQ(fake.calls.size(), 2u);
  EXPECT_FLOAT_EQ(static_cast<float>(fake.calls[1].latitude), -34.6f);
  EXPECT_FLOAT_EQ(static_cast<float>(fake.calls[1].longitude), -58.4f);
}

TEST_F(TzDataTest, BrokenTablesGiveNoRowsInsteadOfWrongOnes) {
  EXPECT_TRUE(tzData::ParseZoneTable("zone,offset,offset_dst\nAsia/Riyadh,10800\n").empty());
  EXPECT_TRUE(tzData::ParseZoneTable("zone,offset,offset_dst\nAsia/Riyadh,ten,10800\n").empty());
  // The header's wording is free, the blank line is skipped and surplus empty fields are
  // tolerated, which leaves one row.
  EXPECT_EQ(tzData::ParseZoneTable("a,b,c\n\nX/Y,1,2,,\n").size(), 1u);
}

TEST_F(TzDataTest, TheShippedTablesLoadAndAgree) {
  // With both tables emptied, the match has to load the shipped one itself.
  tzData::LisOfTimeZoneData.reset();
  tzData::arabic_tz_names.reset();
  pick("Asia/Riyadh");
  ASSERT_TRUE(tzData::LisOfTimeZoneData);
  EXPECT_GT(tzData::LisOfTimeZoneData->size(), 400u);
  EXPECT_EQ(tzData::Current_TimeZoneOffset, 10800);
  tzData::ProduceArabicTZ_nmaes();
  // Fewer names than rows would leave the last rows without an Arabic name.
  EXPECT_GE(tzData::arabic_tz_names->size(), tzData::LisOfTimeZoneData->size());
  EXPECT_EQ(tzData::ArabicName(), "الرياض");
}

// The clock applies the table's first offset all year. Where tzdata's shift goes below standard
// (Morocco's Ramadan, Ireland's winter), that must be the standard offset, the one in force most of
// the year: pinned in Casablanca the clock shows 13:00 for 12:00 UTC on 1 June 2026, as clocks
// there do (tzdata's offset then, through the platform's reading of it), not 12:00.
TEST_F(TzDataTest, ZonesShiftedBelowStandardShowTheOffsetInForceMostOfTheYear) {
  tzData::LisOfTimeZoneData.reset();
  tzData::arabic_tz_names.reset();
  struct Case {
    double latitude, longitude;
    const char* zone;
    const char* offset;
  };
  const Case cases[] = {
      {33.5731, -7.5898, "Africa/Casablanca", "+1"},
      {27.1536, -13.2033, "Africa/El_Aaiun", "+1"},
      {53.3498, -6.2603, "Europe/Dublin", "+1"},
      {51.5072, -0.1276, "Europe/London", "0"},  // summer time the usual way: standard is GMT
  };
  for (const Case& c : cases) {
    tzData::UpdatetzInfo(c.latitude, c.longitude);
    EXPECT_EQ(tzData::Current_TimeZoneName, c.zone);
    EXPECT_EQ(tzData::OffsetText(), c.offset) << c.zone;
  }

  const int32_t before = AppData::TimeZone;
  AppData::TimeZone = static_cast<int32_t>(TimeType::GeoTimezon);
  // The loop ended on London, so Casablanca has to be pinned again.
  tzData::UpdatetzInfo(33.5731, -7.5898);
  const engine::DateTime noon(2026, 6, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc);
  const engine::DateTime shown = TimeDate::UTC2Modified(noon);
  // Restored before the assertion below, which could end the test early; the fixture does not put
  // this setting back.
  AppData::TimeZone = before;
  EXPECT_EQ(shown.hour(), 13);
  const auto in_force = platform::zone_offset_at(
      "Africa/Casablanca", date::sys_days{date::year{2026} / 6 / 1} + std::chrono::hours{12});
  ASSERT_TRUE(in_force);
  EXPECT_EQ((shown - noon).total_seconds(), double(in_force->utc_offset.count()));
}

}  // namespace
}  // namespace qv::test
