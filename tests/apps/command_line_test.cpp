#include <gtest/gtest.h>

#include "apps/qorvane/command_line.h"

#include <fstream>
#include <iterator>
#include <thread>

#include "apps/qorvane/preset_clock.h"
#include "engine/core/date_time.h"

namespace qv::test {
namespace {

using app::CommandLine;

TEST(CommandLineTest, ReadsEveryOption) {
  auto cl = CommandLine::parse({"--headless", "--frames", "3", "--screenshot", "a.png", "--size",
                                "300x600", "--data-dir", "/tmp/d", "--time-zone", "Asia/Riyadh"});
  ASSERT_EQ(cl.error, "");
  EXPECT_TRUE(cl.host.headless);
  EXPECT_EQ(cl.host.frames, 3);
  EXPECT_EQ(cl.host.screenshot, "a.png");
  EXPECT_EQ(cl.host.width, 300);
  EXPECT_EQ(cl.host.height, 600);
  EXPECT_EQ(cl.host.data_dir, "/tmp/d");
  EXPECT_EQ(cl.time_zone, "Asia/Riyadh");
  EXPECT_FALSE(cl.help);
  EXPECT_FALSE(cl.now_ticks || cl.place);
  EXPECT_EQ(cl.lang, "");
  auto harness =
      CommandLine::parse({"--input-script", "s.txt", "--dump-ui", "out/ui.json", "--log", "-"});
  ASSERT_EQ(harness.error, "");
  EXPECT_EQ(harness.input_script, "s.txt");
  EXPECT_EQ(harness.dump_ui, "out/ui.json");
  EXPECT_EQ(harness.log, "-");
  EXPECT_EQ(cl.input_script + cl.dump_ui + cl.log, "");
  EXPECT_TRUE(CommandLine::parse({"--help"}).help);
  EXPECT_TRUE(CommandLine::parse({"--demo-ui"}).demo_ui);
  EXPECT_TRUE(CommandLine::parse({"--demo-render"}).demo_render);
}

TEST(CommandLineTest, ReadsTheMomentThePlaceAndTheLanguage) {
  using engine::DateTime;
  using engine::DateTimeKind;
  auto cl = CommandLine::parse(
      {"--now", "2024-06-21T12:00:00Z", "--place", "21.4225,39.8262", "--lang", "ar"});
  ASSERT_EQ(cl.error, "");
  EXPECT_EQ(*cl.now_ticks, DateTime(2024, 6, 21, 12, 0, 0, 0, DateTimeKind::Utc).ticks());
  EXPECT_FLOAT_EQ(cl.place->lat, 21.4225f);
  EXPECT_FLOAT_EQ(cl.place->lon, 39.8262f);
  EXPECT_EQ(cl.lang, "ar");
  struct Case {
    const char* text;
    DateTime expected;
  };
  const Case moments[] = {
      {"2024-12-21T00:30Z", DateTime(2024, 12, 21, 0, 30, 0, 0, DateTimeKind::Utc)},
      {"2000-02-29T23:59:59.25Z", DateTime(2000, 2, 29, 23, 59, 59, 250, DateTimeKind::Utc)},
  };
  for (const auto& m : moments)
    EXPECT_EQ(*CommandLine::parse({"--now", m.text}).now_ticks, m.expected.ticks()) << m.text;
  auto south_west = CommandLine::parse({"--place", "-33.9,-70.6"});
  EXPECT_FLOAT_EQ(south_west.place->lat, -33.9f);
  EXPECT_FLOAT_EQ(south_west.place->lon, -70.6f);
}

TEST(CommandLineTest, APresetClockStartsAtItsMomentAndRunsOn) {
  const int64_t start =
      engine::DateTime(2024, 6, 21, 12, 0, 0, 0, engine::DateTimeKind::Utc).ticks();
  app::PresetClock clock(start);
  int64_t first = clock.utc_ticks();
  EXPECT_GE(first, start);
  EXPECT_LT(first - start, 10'000'000);  // within a second of the start
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_GE(clock.utc_ticks() - first, 150'000);  // 15 ms or more later
}

TEST(CommandLineTest, RejectsBadArgumentsWithAReason) {
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  };
  const Case cases[] = {
      {{"--frames"}, "--frames needs a number of frames"},
      {{"--frames", "0"}, "--frames needs a positive whole number, not '0'"},
      {{"--frames", "3x"}, "--frames needs a positive whole number, not '3x'"},
      {{"--size", "100"}, "--size needs WIDTHxHEIGHT between 16 and 8192, not '100'"},
      {{"--size", "10x10"}, "--size needs WIDTHxHEIGHT between 16 and 8192, not '10x10'"},
      {{"--bogus"}, "unknown option '--bogus' (see --help)"},
      {{"--now", "2024-06-21T12:00:00"},
       "--now needs a UTC moment like 2024-06-21T12:00:00Z, not '2024-06-21T12:00:00'"},
      {{"--now", "2023-02-29T12:00Z"},
       "--now needs a UTC moment like 2024-06-21T12:00:00Z, not '2023-02-29T12:00Z'"},
      {{"--now", "2024-06-21 12:00Z"},
       "--now needs a UTC moment like 2024-06-21T12:00:00Z, not '2024-06-21 12:00Z'"},
      {{"--place", "95,10"},
       "--place needs LAT,LON in degrees (latitude -90 to 90, longitude -180 to 180), not "
       "'95,10'"},
      {{"--place", "21.4"},
       "--place needs LAT,LON in degrees (latitude -90 to 90, longitude -180 to 180), not "
       "'21.4'"},
      {{"--place", "21.4,abc"},
       "--place needs LAT,LON in degrees (latitude -90 to 90, longitude -180 to 180), not "
       "'21.4,abc'"},
      {{"--lang", "fr"}, "--lang needs en or ar, not 'fr'"},
      {{"--lang"}, "--lang needs a language"},
      {{"--input-script"}, "--input-script needs a file name"},
      {{"--dump-ui", ""}, "--dump-ui needs a file name"},
      {{"--log"}, "--log needs a file name"},
      {{"--headless"}, "--headless needs --frames N or --input-script FILE to know when to end"},
      {{"--headless", "--dump-ui", "ui.json"},
       "--headless needs --frames N or --input-script FILE to know when to end"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CommandLine::parse(c.args).error, c.reason);
}

// The README shows the --help text as a user sees it; it must stay what the program prints.
TEST(CommandLineTest, TheReadmeShowsTheHelpTextAsItIs) {
  std::ifstream in(std::string(QV_SOURCE_DIR) + "/README.md");
  std::string readme{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string start = "$ qorvane --help\n";
  size_t from = readme.find(start);
  ASSERT_NE(from, std::string::npos);
  from += start.size();
  size_t to = readme.find("```", from);
  ASSERT_NE(to, std::string::npos);
  EXPECT_EQ(readme.substr(from, to - from), CommandLine::usage());
}

}  // namespace
}  // namespace qv::test
