// The pin mode's labels: the coordinates with two decimals (Arabic: degrees in Hindu digits) and
// the zone id or its Arabic name with the offset.
#include "location/choose_location.h"

#include <gtest/gtest.h>

#include <string>

#include "location/location_state.h"
#include "shell/commons.h"
#include "time/tz_data.h"

namespace qv::test {
namespace {

// The labels depend on statics that outlive a test, so LocationState is reset on both sides and
// the language goes back to Eng afterwards; the first test relies on that, as it never sets a
// language itself.
class ChooseLocationTextTest : public ::testing::Test {
 protected:
  void SetUp() override { LocationState::Reset(); }
  void TearDown() override {
    Commons::main_language = AppLanguage::Eng;
    LocationState::Reset();
  }
};

TEST_F(ChooseLocationTextTest, CoordinatesHaveExactlyTwoDecimals) {
  struct Case {
    float lat, lon;
    const char* text;
  } cases[] = {
      {21.4225f, 39.8262f, "(21.42, 39.83)"},
      {-33.8688f, 151.2093f, "(-33.87, 151.21)"},
      {0, 0, "(0.00, 0.00)"},
      {90, -180, "(90.00, -180.00)"},
      {-0.004f, 0.006f, "(-0.00, 0.01)"},  // a place just south of the equator reads as south
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChooseLocation::CoordinatesText(c.lat, c.lon), c.text);
}

TEST_F(ChooseLocationTextTest, InArabicTheNumbersAreDegreesInHinduDigits) {
  Commons::main_language = AppLanguage::Arb;
  const std::string text = ChooseLocation::CoordinatesText(21.4225f, 39.8262f);
  // Both values are rounded to two decimals first: 21.4225 gives 21 and 42, 39.8262 gives 39 and
  // 83. Each pair is searched for on its own, which leaves the order and separators open.
  for (const char* piece : {"\u0662\u0661", "\u0664\u0662", "\u0663\u0669", "\u0668\u0663", "°"})
    EXPECT_NE(text.find(piece), std::string::npos) << piece << " in " << text;
  EXPECT_EQ(text.find_first_of("0123456789"), std::string::npos) << text;
}

TEST_F(ChooseLocationTextTest, TheZoneLabelIsTheZoneAndItsOffset) {
  // The offsets are in seconds and the label shows hours: 19800 / 3600 = 5.5. St_Johns has
  // different values in its two columns, and the expected -3.5 comes from -12600, not from -9000.
  tzData::LisOfTimeZoneData = tzData::ParseZoneTable(
      "zone,offset,dst\nAsia/Riyadh,10800,10800\nAsia/Kolkata,19800,19800\n"
      "America/St_Johns,-12600,-9000\n");
  tzData::arabic_tz_names = tzData::ParseNames("الرياض\nكولكاتا\nسانت جونز\n");
  struct Case {
    const char* zone;
    const char* english;
  } cases[] = {{"Asia/Riyadh", "Asia/Riyadh +3"},
               {"Asia/Kolkata", "Asia/Kolkata +5.5"},
               {"America/St_Johns", "America/St_Johns -3.5"}};
  for (const auto& c : cases) {
    // The match call takes no argument, so the zone name has to be in place before it runs.
    tzData::Current_TimeZoneName = c.zone;
    tzData::MatchTimeZoneName4Offsets();
    Commons::main_language = AppLanguage::Eng;
    EXPECT_EQ(ChooseLocation::ZoneText(), c.english);
    Commons::main_language = AppLanguage::Arb;
    const std::string arabic = ChooseLocation::ZoneText();
    EXPECT_EQ(arabic.find(c.zone), std::string::npos) << arabic;
    // Zone ids contain no space, so the cut keeps the separator and the number, such as " +5.5".
    const std::string offset = std::string(c.english).substr(std::string(c.english).find(' '));
    EXPECT_TRUE(arabic.ends_with(offset)) << arabic;
  }
}

}  // namespace
}  // namespace qv::test
