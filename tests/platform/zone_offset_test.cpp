#include "platform/zone_lookup/zone_offset.h"

#include <date/date.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/zone_lookup/grid_zone_lookup.h"

namespace qv::platform {
namespace {

using std::chrono::seconds;

// A UTC moment, to the second.
date::sys_seconds utc(int y, unsigned m, unsigned d, int h, int min = 0, int s = 0) {
  return date::sys_days{date::year{y} / m / d} + std::chrono::hours{h} + std::chrono::minutes{min} +
         seconds{s};
}

// The expected offsets and flags are the system tzdata's (Debian tzdata 2025b), read with
// `zdump -v -c 2026,2027 ZONE`: Casablanca and El Aaiun are at +00 (isdst=1) from
// 2026-02-15 02:00 UTC to 2026-03-22 02:00 UTC and at +01 (isdst=0) otherwise; Dublin is at GMT
// (isdst=1) until 2026-03-29 01:00 UTC and again from 2026-10-25 01:00 UTC, at IST +01 (isdst=0)
// between.
TEST(ZoneOffsetAt, FollowsTzdataWhereTheShiftGoesBelowStandardAsWellAsAbove) {
  struct Case {
    const char* zone;
    date::sys_seconds at;
    long offset_s;
    bool standard;
    const char* text;
  };
  const Case cases[] = {
      {"Africa/Casablanca", utc(2026, 6, 1, 12), 3600, true, "+01:00"},
      {"Africa/Casablanca", utc(2026, 3, 1, 12), 0, false, "+00:00"},  // Ramadan
      // The edges of Ramadan's hour, to the second.
      {"Africa/Casablanca", utc(2026, 2, 15, 1, 59, 59), 3600, true, "+01:00"},
      {"Africa/Casablanca", utc(2026, 2, 15, 2), 0, false, "+00:00"},
      {"Africa/Casablanca", utc(2026, 3, 22, 1, 59, 59), 0, false, "+00:00"},
      {"Africa/Casablanca", utc(2026, 3, 22, 2), 3600, true, "+01:00"},
      {"Africa/El_Aaiun", utc(2026, 3, 1, 12), 0, false, "+00:00"},
      {"Africa/El_Aaiun", utc(2026, 9, 1, 12), 3600, true, "+01:00"},
      {"Europe/Dublin", utc(2026, 1, 15, 12), 0, false, "+00:00"},
      {"Europe/Dublin", utc(2026, 7, 15, 12), 3600, true, "+01:00"},
      // Summer time the usual way round, north and south, and zones off the whole hour.
      {"Europe/London", utc(2026, 1, 15, 12), 0, true, "+00:00"},
      {"Europe/London", utc(2026, 7, 15, 12), 3600, false, "+01:00"},
      {"Australia/Lord_Howe", utc(2026, 1, 15, 12), 39600, false, "+11:00"},
      {"Australia/Lord_Howe", utc(2026, 7, 15, 12), 37800, true, "+10:30"},
      {"America/St_Johns", utc(2026, 1, 15, 12), -12600, true, "-03:30"},
      {"Asia/Kathmandu", utc(2026, 7, 15, 12), 20700, true, "+05:45"},
      {"Etc/GMT+12", utc(2026, 7, 15, 12), -43200, true, "-12:00"},
  };
  for (const Case& c : cases) {
    const auto got = zone_offset_at(c.zone, c.at);
    ASSERT_TRUE(got) << c.zone;
    EXPECT_EQ(got->utc_offset, seconds{c.offset_s}) << c.zone << " " << date::format("%F %T", c.at);
    EXPECT_EQ(got->standard, c.standard) << c.zone << " " << date::format("%F %T", c.at);
    EXPECT_EQ(utc_offset_text(got->utc_offset), c.text) << c.zone;
  }
  EXPECT_EQ(zone_offset_at("Europe/Dublin", utc(2026, 1, 15, 12))->abbreviation, "GMT");
  EXPECT_EQ(zone_offset_at("Europe/Dublin", utc(2026, 7, 15, 12))->abbreviation, "IST");
}

// What `qoraa zone --lat --lon --at` does: the place's zone from the grid, then its offset then.
TEST(ZoneOffsetAt, APlaceOnTheGridAtAMoment) {
  const GridZoneLookup grid(GridZoneLookup::default_file());
  const std::string zone(grid.zone_at(33.5731, -7.5898));
  ASSERT_EQ(zone, "Africa/Casablanca");
  EXPECT_EQ(utc_offset_text(zone_offset_at(zone, utc(2026, 6, 1, 12))->utc_offset), "+01:00");
  EXPECT_EQ(utc_offset_text(zone_offset_at(zone, utc(2026, 3, 1, 12))->utc_offset), "+00:00");
}

TEST(ZoneOffsetAt, AZoneTheRulesDoNotKnowHasNoOffset) {
  for (const char* zone : {"", "Mars/Olympus_Mons", "africa/casablanca", "Europe/Dublin "})
    EXPECT_FALSE(zone_offset_at(zone, utc(2026, 6, 1, 12))) << '"' << zone << '"';
}

TEST(UtcOffsetText, SignHoursAndMinutes) {
  struct Case {
    long offset_s;
    const char* text;
  };
  for (const Case& c : {Case{0, "+00:00"}, Case{-1800, "-00:30"}, Case{-34200, "-09:30"},
                        Case{50400, "+14:00"}, Case{45900, "+12:45"}, Case{3659, "+01:00"}})
    EXPECT_EQ(utc_offset_text(seconds{c.offset_s}), c.text) << c.offset_s;
}

}  // namespace
}  // namespace qv::platform
