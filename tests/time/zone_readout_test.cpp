// The line under the clock that names the zone of the shown time, for each display zone setting.
#include "time/zone_readout.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/date_time.h"
#include "shell/app_data.h"
#include "shell/commons.h"
#include "time/time_date.h"
#include "time/time_state.h"
#include "time/tz_data.h"

namespace qv::test {
namespace {

using engine::DateTime;

class ZoneReadoutTest : public ::testing::Test {
 protected:
  void SetUp() override { TimeState::Reset(); }
  void TearDown() override {
    TimeState::Reset();
    DateTime::set_device_zone("");
    Commons::main_language = AppLanguage::Eng;
    AppData::TimeZone = 0;
    AppData::AddedCustomTimeZoneHoures = 0;
  }
  // The clock showing 2024-01-15 12:00 UTC in the display zone, as its tick does.
  static void show() {
    TimeDate::UniversalDateTime = DateTime(2024, 1, 15, 12, 0, 0, 0, engine::DateTimeKind::Utc);
    TimeDate::ModifiedDateTime = TimeDate::UTC2Modified(TimeDate::UniversalDateTime);
  }
};

TEST_F(ZoneReadoutTest, NamesTheZoneOfEachDisplayModeWithItsOffset) {
  struct Case {
    int32_t mode;  // TimeZone: 0 device (+ custom hours), 1 UTC, 2 the pin's zone
    const char* device;
    float custom_hours;
    const char* pin_zone;
    float pin_offset_seconds;
    const char* shown;
  } cases[] = {
      {1, "Asia/Tokyo", 0, "Asia/Riyadh", 10800, "UTC"},
      {2, "UTC", 0, "Asia/Riyadh", 10800, "Asia/Riyadh +3"},
      {2, "UTC", 0, "Asia/Kathmandu", 20700, "Asia/Kathmandu +5.75"},
      {2, "UTC", 0, "America/St_Johns", -12600, "America/St_Johns -3.5"},
      {2, "UTC", 0, "Europe/London", 0, "Europe/London +0"},
      {2, "UTC", 0, "", 0, "UTC +0"},  // no zone looked up yet
      {0, "Asia/Tokyo", 0, "Asia/Riyadh", 10800, "Asia/Tokyo +9"},
      {0, "Asia/Tokyo", 1.5f, "Asia/Riyadh", 10800, "Asia/Tokyo +10.5"},
      {0, "America/New_York", 0, "", 0, "America/New_York -5"},  // winter: no daylight saving
      {0, "UTC", 0, "", 0, "UTC"},
      {0, "UTC", -1, "", 0, "UTC -1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    AppData::TimeZone = c.mode;
    AppData::AddedCustomTimeZoneHoures = c.custom_hours;
    ASSERT_TRUE(DateTime::set_device_zone(c.device));
    tzData::Current_TimeZoneName = c.pin_zone;
    tzData::Current_TimeZoneOffset = c.pin_offset_seconds;
    show();
    EXPECT_EQ(ZoneReadout::Text(), c.shown);
  }
}

TEST_F(ZoneReadoutTest, InArabicThePinsZoneHasItsArabicNameAndHinduDigits) {
  Commons::main_language = AppLanguage::Arb;
  tzData::LisOfTimeZoneData = tzData::ParseZoneTable("zone,offset,dst\nAsia/Riyadh,10800,10800\n");
  tzData::arabic_tz_names = tzData::ParseNames("الرياض\n");
  tzData::Current_TimeZoneName = "Asia/Riyadh";
  tzData::MatchTimeZoneName4Offsets();
  AppData::TimeZone = 2;
  show();
  const std::string text = ZoneReadout::Text();
  EXPECT_NE(text.find("\u0663"), std::string::npos) << text;  // ٣
  EXPECT_EQ(text.find('3'), std::string::npos) << text;
  EXPECT_EQ(text.find("Riyadh"), std::string::npos) << text;
  AppData::TimeZone = 1;
  EXPECT_EQ(ZoneReadout::Text(), "UTC");
  // The device's zone: "local" and the offset, short enough for the corner beside the disc.
  AppData::TimeZone = 0;
  ASSERT_TRUE(DateTime::set_device_zone("Asia/Tokyo"));
  show();
  const std::string local = ZoneReadout::Text();
  EXPECT_NE(local.find("٩"), std::string::npos) << local;  // ٩
  EXPECT_EQ(local.find("Tokyo"), std::string::npos) << local;
}

}  // namespace
}  // namespace qv::test
