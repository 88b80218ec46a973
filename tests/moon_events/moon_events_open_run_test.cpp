// The real binary with the Moon events panel opened at start: the year's phases in the dump, a
// scripted tap on a row and on the go-to button moving the clock to that event (read from the
// log's last lines), and the Arabic layout. Always in a temporary data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/application.h"
#include "shell/app_data.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

class MoonEventsOpenRunTest : public ::testing::Test {
 protected:
  MoonEventsOpenRunTest() {
    dir = fs::temp_directory_path() / ("qv_moon_events_run_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    // The user has seen the welcome window before, so the panel opened at start is in front.
    engine::Application::set_persistent_data_path((dir / "data").string());
    AppData::Restart();
    AppData::WelcomPage = 1;
    AppData::SaveData();
  }
  ~MoonEventsOpenRunTest() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  std::string path(const char* name) const { return (dir / name).string(); }
  static std::string read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // qorvane at 2024-03-20 12:00 UTC, the device in Riyadh's zone (UTC+3), with the panel on 2024,
  // and `args`; the dump and the log are read back.
  int run(const std::string& args) {
    const std::string command = std::string(QORVANE_BINARY) + " --time-zone Asia/Riyadh" +
                                " --headless --now 2024-03-20T12:00:00Z --place 21.4225,39.8262"
                                " --open moon-events --year 2024 --data-dir " +
                                path("data") + " --dump-ui " + path("ui.json") + " --log " +
                                path("log.txt") + " " + args + " >" + path("out.txt") + " 2>" +
                                path("err.txt");
    const int status = WEXITSTATUS(std::system(command.c_str()));
    log = read(path("log.txt"));
    if (status == 0) dump = Json::parse(read(path("ui.json")));
    return status;
  }
  // The dump's entry whose path ends with `tail`; null when none.
  Json entry(const std::string& tail) const {
    for (const Json& e : dump) {
      const std::string p = e["path"];
      if (p.size() >= tail.size() && p.compare(p.size() - tail.size(), tail.size(), tail) == 0)
        return e;
    }
    return nullptr;
  }
  std::string text(const std::string& tail) const {
    Json e = entry(tail);
    return e.is_object() && e.contains("text") ? e["text"].get<std::string>() : "<none>";
  }
  int rows() const {
    int n = entry("Content/Selection").is_object() ? 1 : 0;
    while (entry("Content/Selection " + std::to_string(n - 1)).is_object())
      ++n;
    return n;
  }

  fs::path dir;
  std::string log;
  Json dump;
};

TEST_F(MoonEventsOpenRunTest, ListsTheYearsPhasesAndATapOnARowAndOnGoMovesTheClockThere) {
  ASSERT_EQ(run("--tab phases"), 0) << read(path("err.txt"));
  EXPECT_EQ(rows(), 50);
  EXPECT_EQ(text("Year Bar/Year"), "2024");
  // USNO: the last quarter of 4 January 2024 at 03:30 UTC, 06:30 in Riyadh (the 12-hour clock of a
  // new settings file, day first).
  EXPECT_EQ(text("Content/Selection/Date"), "4/1/2024");
  EXPECT_EQ(text("Content/Selection/Time"), "06:30 AM");
  // The year's last new Moon, 30 December 22:26 UTC, is the 31st in Riyadh.
  EXPECT_EQ(text("Content/Selection 48/Date"), "31/12/2024");

  std::ofstream(path("go.txt")) << "wait 5\n"
                                   "tap \"Content/Selection 2/Date\"\n"
                                   "wait 2\n"
                                   "tap \"Go To Event\"\n"
                                   "wait 40\n";
  ASSERT_EQ(run("--input-script " + path("go.txt")), 0) << read(path("err.txt"));
  // The full Moon of 25 January, 17:53 UTC (USNO 17:54), and the panel is gone.
  EXPECT_NE(log.find("the map shows 2024-01-25T17:53:00."), std::string::npos) << log;
  EXPECT_FALSE(entry("Moon Events:0").is_object());
}

TEST_F(MoonEventsOpenRunTest, TheDistanceTabInArabic) {
  ASSERT_EQ(run("--tab distance --lang ar"), 0) << read(path("err.txt"));
  EXPECT_EQ(rows(), 27);
  EXPECT_NE(text("Panel/Title/Label"), "Moon Events");
  const Json phases = entry("Tabs/Phases"), distance = entry("Tabs/Distance");
  ASSERT_TRUE(phases.is_object() && distance.is_object());
  EXPECT_GT(phases["rect"]["x"].get<float>(), distance["rect"]["x"].get<float>());
  EXPECT_EQ(distance["on"], true);
  // 17 October 2024: the year's nearest perigee, at full Moon.
  bool found = false;
  for (int j = 0; j < 27 && !found; ++j) {
    const std::string row = "Content/Selection " + std::to_string(j);
    if (text(row + "/Grade") == "x\u0662") found = text(row + "/Mark") != "";
  }
  EXPECT_TRUE(found) << "no row marked at full Moon and graded x2";
}

}  // namespace
}  // namespace qv::test
