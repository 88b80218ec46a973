// The real binary driven from outside as checks drive it: an input script into the sample window,
// the interface dump read back, the same run twice giving the same bytes, script errors named by
// line, and the log numbered by frame. Always in a temporary data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

namespace qv::test {
namespace {

namespace fs = std::filesystem;

class HarnessRunTest : public ::testing::Test {
 protected:
  HarnessRunTest() {
    dir = fs::temp_directory_path() / ("qv_harness_run_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~HarnessRunTest() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  std::string path(const char* name) const { return (dir / name).string(); }
  std::string write(const char* name, const std::string& text) const {
    std::ofstream(dir / name, std::ios::binary) << text;
    return path(name);
  }
  static std::string read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Runs qorvane on the sample window headless; its standard error lands in `err`.
  int run(const std::string& args) {
    std::string command = std::string(QORVANE_BINARY) + " --headless --demo-ui --data-dir " +
                          path("data") + " " + args + " >" + path("out.txt") + " 2>" +
                          path("err.txt");
    int status = WEXITSTATUS(std::system(command.c_str()));
    err = read(path("err.txt"));
    return status;
  }
  // The dump's entry whose path ends with `tail`.
  static nlohmann::json entry(const nlohmann::json& dump, const std::string& tail) {
    for (auto& e : dump) {
      std::string p = e["path"];
      if (p.size() >= tail.size() && p.compare(p.size() - tail.size(), tail.size(), tail) == 0)
        return e;
    }
    ADD_FAILURE() << "no element " << tail;
    return {};
  }

  fs::path dir;
  std::string err;
};

constexpr const char* kTypeAndToggle =
    "# type a year and pick the planets\n"
    "tap \"Year\"\n"
    "type \"2024\"\n"
    "key return\n"
    "tap \"Planets\"   # the third toggle\n";

TEST_F(HarnessRunTest, AScriptTypesAYearAndTogglesPlanetsAndTheDumpShowsIt) {
  std::string script = write("s.txt", kTypeAndToggle);
  ASSERT_EQ(run("--input-script " + script + " --dump-ui " + path("ui.json") + " --log " +
                path("log.txt") + " --screenshot " + path("shot.png")),
            0)
      << err;
  nlohmann::json dump = nlohmann::json::parse(read(path("ui.json")));
  ASSERT_TRUE(dump.is_array());
  EXPECT_EQ(entry(dump, "/Window/Year")["text"], "2024");
  EXPECT_EQ(entry(dump, "/Window/Year")["kind"], "input_field");
  EXPECT_EQ(entry(dump, "/Toggles/Planets")["on"], true);
  EXPECT_EQ(entry(dump, "/Toggles/Moon")["on"], false);
  EXPECT_EQ(entry(dump, "/Toggles/Sun")["on"], false);
  EXPECT_TRUE(fs::exists(path("shot.png")));
  // Whatever the run logged, each line follows its frame number.
  std::string log = read(path("log.txt"));
  std::regex numbered(R"(\[\d+\] .*)");
  for (size_t at = 0, eol; (eol = log.find('\n', at)) != std::string::npos; at = eol + 1)
    EXPECT_TRUE(std::regex_match(log.substr(at, eol - at), numbered)) << log.substr(at, eol - at);
}

// Frames step 1/60 s of game time each, so the same run twice gives the same bytes: the dump,
// and the picture too, with a focused field's caret caught halfway through its blink.
TEST_F(HarnessRunTest, TheSameRunTwiceGivesTheSameBytes) {
  std::string script =
      write("s.txt", std::string(kTypeAndToggle) + "tap \"Year\"\ntype \"19\"\nwait 23\n");
  std::string dumps[2], shots[2];
  for (int i = 0; i < 2; ++i) {
    fs::remove_all(dir / "data");
    ASSERT_EQ(run("--input-script " + script + " --dump-ui " + path("ui.json") + " --screenshot " +
                  path("shot.png")),
              0)
        << err;
    dumps[i] = read(path("ui.json"));
    shots[i] = read(path("shot.png"));
  }
  EXPECT_NE(dumps[0].find("\"text\":\"19\",\"focused\":true"), std::string::npos) << dumps[0];
  EXPECT_EQ(dumps[0], dumps[1]);
  ASSERT_FALSE(shots[0].empty());
  EXPECT_TRUE(shots[0] == shots[1]) << "the two runs' pictures differ";
}

// However fast the frames are drawn, each is 1/60 s of game time and of the device clock.
TEST_F(HarnessRunTest, HeadlessFramesStepTheDeviceClockFromNow) {
  ASSERT_EQ(run("--frames 150 --now 2024-06-21T12:00:00Z --log " + path("log.txt")), 0) << err;
  std::string log = read(path("log.txt"));
  EXPECT_TRUE(
      log.ends_with("[150] ran 150 frames, 2.500 s of game time; the device clock reads "
                    "2024-06-21T12:00:02.500Z\n"))
      << log;
}

TEST_F(HarnessRunTest, AScriptErrorNamesItsLine) {
  struct Case {
    const char* script;
    int status;
    const char* message;
    bool ran;  // whether the run got as far as opening its data folder
  };
  const Case cases[] = {
      // Read whole before anything runs.
      {"tap \"Year\"\nwait soon\n", 2,
       "s.txt: line 2: wait needs a whole number of frames from 0 to 1000000, not 'soon'\n", false},
      // Found missing when its line comes.
      {"tap \"Year\"\ntap \"Weather Button\"\n", 1,
       "s.txt: line 2: no element of the interface is named \"Weather Button\"\n", true},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir / "data");
    std::string script = write("s.txt", c.script);
    EXPECT_EQ(run("--input-script " + script + " --dump-ui " + path("ui.json")), c.status)
        << c.script;
    EXPECT_EQ(err, "qorvane: " + script.substr(0, script.size() - 5) + c.message) << c.script;
    EXPECT_EQ(fs::exists(dir / "data"), c.ran) << c.script;
    EXPECT_FALSE(fs::exists(path("ui.json"))) << c.script;  // no dump of a failed run
  }
}

TEST_F(HarnessRunTest, WithFramesTheRunLastsThatLongAndTheLogSaysTheScriptWasCutShort) {
  std::string script = write("s.txt", "wait 10\ntap \"Planets\"\n");
  ASSERT_EQ(
      run("--frames 5 --input-script " + script + " --dump-ui " + path("ui.json") + " --log -"), 0)
      << err;
  EXPECT_NE(err.find("[5] warning: the run ended after frame 5 with the input script still at "
                     "its line 1\n"),
            std::string::npos)
      << err;
  nlohmann::json dump = nlohmann::json::parse(read(path("ui.json")));
  EXPECT_EQ(entry(dump, "/Toggles/Planets")["on"], false);  // its tap never came
}

}  // namespace
}  // namespace qv::test
