// The qoraa command line: output for fixed inputs against committed golden text, and the
// one-line errors with exit status 2.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/unit_matchers.h"

namespace {

using namespace unit_matchers::literals;

struct CliRun {
  int status;
  std::string out, err;
};

CliRun run(const std::string& args) {
  // One file per process and call: CTest runs the cases of this file in parallel.
  static int calls = 0;
  const std::string err_file = ::testing::TempDir() + "qoraa_stderr_" + std::to_string(getpid()) +
                               "_" + std::to_string(++calls) + ".txt";
  const std::string cmd = std::string(QORAA_BINARY) + " " + args + " 2>" + err_file;
  FILE* pipe = popen(cmd.c_str(), "r");
  CliRun r{-1, "", ""};
  if (pipe == nullptr) return r;
  std::array<char, 4096> buf;
  std::size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
    r.out.append(buf.data(), n);
  const int status = pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream err(err_file);
  std::stringstream ss;
  ss << err.rdbuf();
  r.err = ss.str();
  std::remove(err_file.c_str());
  return r;
}

// The text with its numbers taken out (each replaced by "#"), and the numbers in order.
struct Split {
  std::string text;
  std::vector<double> numbers;
};

Split split_numbers(const std::string& s) {
  static const std::regex number(R"([-+]?[0-9]+\.[0-9]+(?:[eE][-+]?[0-9]+)?)");
  Split out;
  size_t at = 0;
  for (auto it = std::sregex_iterator(s.begin(), s.end(), number); it != std::sregex_iterator();
       ++it) {
    out.text += s.substr(at, it->position() - at) + "#";
    out.numbers.push_back(std::stod(it->str()));
    at = it->position() + it->length();
  }
  out.text += s.substr(at);
  return out;
}

// Equal to the golden text, except that a number printed to its last bit may differ in that bit:
// full-precision doubles move in the 15th digit between an optimised and a sanitizer build, or
// between the vector and the scalar series code.
::testing::AssertionResult matches_golden(const std::string& actual, const std::string& expected) {
  Split a = split_numbers(actual), e = split_numbers(expected);
  if (a.text != e.text || a.numbers.size() != e.numbers.size())
    return ::testing::AssertionFailure() << "got\n" << actual << "\nexpected\n" << expected;
  for (size_t i = 0; i < a.numbers.size(); ++i)
    if (std::fabs(a.numbers[i] - e.numbers[i]) > 1e-11 * std::max(1.0, std::fabs(e.numbers[i])))
      return ::testing::AssertionFailure()
             << "number " << i << ": got " << a.numbers[i] << ", expected " << e.numbers[i] << "\n"
             << actual;
  return ::testing::AssertionSuccess();
}

std::string golden(const std::string& name) {
  std::ifstream in(std::string(QV_SOURCE_DIR) + "/tests/kernel/golden/" + name);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(QoraaCli, OutputMatchesTheGoldenText) {
  setenv("TZ", "UTC", 1);  // the diagnostics' Hijri line reads the local calendar date
  struct Case {
    const char* args;
    const char* file;
  };
  const Case cases[] = {
      {"position --body moon --at 1992-04-12T00:00:00Z", "position_moon.txt"},
      // CSV carries the plain numbers of the units its keys name; a field with a comma is quoted.
      {"position --body moon --at 1992-04-12T00:00:00Z --csv", "position_moon.csv"},
      {"position --body Saturn --at 2024-06-01T12:00:00Z --json", "position_saturn.json"},
      {"position --body sun --at 1992-10-13T00:00:00Z", "position_sun.txt"},
      // With a place: topocentric RA/Dec, refracted altitude, azimuth, hour and parallactic angle.
      {"position --body moon --at 2024-04-23T20:00:00Z --lat 24.7136 --lon 46.6753 --json",
       "position_moon_riyadh.json"},
      {"position --body sun --at 2024-04-23T09:00:00Z --lat 24.7136 --lon 46.6753 --height 612",
       "position_sun_riyadh.txt"},
      {"position --body saturn --at 2024-12-10T16:00:00Z --lat 78.92 --lon 11.93 --csv",
       "position_saturn_nyalesund.csv"},
      {"observer --at 2024-04-23T20:00:00Z --lat 24.7136 --lon 46.6753", "observer_riyadh.txt"},
      {"observer --at 2024-12-10T16:00:00Z --lat 78.92 --lon 11.93 --csv",
       "observer_nyalesund.csv"},
      {"physical --body sun --at 1992-10-13T00:00:00Z", "physical_sun.txt"},
      {"physical --body moon --at 2024-04-23T20:00:00Z --lat 24.7136 --lon 46.6753",
       "physical_moon_riyadh.txt"},
      {"physical --body mars --at 2024-06-01T00:00:00Z --json", "physical_mars.json"},
      {"physical --body jupiter --at 2024-06-01T00:00:00Z", "physical_jupiter.txt"},
      {"physical --body saturn --at 2024-06-01T00:00:00Z --csv", "physical_saturn.csv"},
      {"physical --body venus --at 2024-06-01T00:00:00Z --json", "physical_venus.json"},
      {"sidereal --at 1987-04-10T19:21:00Z", "sidereal.txt"},
      {"calendar --jd 2299159.5", "calendar_jd.txt"},
      {"calendar --date 2000-01-01T12:00:00 --json", "calendar_date.json"},
      {"calendar --hijri 1446-09-01", "calendar_hijri.txt"},
      {"riseset --body sun --lat 21.4225 --lon 39.8262 --at 2026-06-21T00:00:00Z --tz Asia/Riyadh",
       "riseset_sun_mecca.txt"},
      {"riseset --body moon --lat -33.4489 --lon -70.6693 --at 2025-06-20T12:00:00Z --json",
       "riseset_moon_santiago.json"},
      {"riseset --body Jupiter --lat 78.92 --lon 11.93 --at 2024-12-10T00:00:00Z --csv",
       "riseset_jupiter_nyalesund.csv"},
      // The year's lists as the app shows them: 1970 ends with the perigee of 31 December, 9999
      // starts in January although the kernel's table of 9999 starts on 8 February.
      {"phases 2025", "phases_2025.txt"},
      {"apsides 1970 --csv", "apsides_1970.csv"},
      {"phases 9999 --json", "phases_9999.json"},
      // The kernel's own tables, a little off the calendar year.
      {"phases 2025 --raw", "phases_2025_raw.txt"},
      {"apsides 2025 --csv --raw", "apsides_2025_raw.csv"},
      {"diagnostics --at 2023-03-01T00:00:00Z", "diagnostics_2023_03_01.txt"},
  };
  for (const Case& c : cases) {
    const CliRun r = run(c.args);
    EXPECT_EQ(r.status, 0) << c.args;
    EXPECT_EQ(r.err, "") << c.args;
    EXPECT_TRUE(matches_golden(r.out, golden(c.file))) << c.args;
    if (std::string(c.args).ends_with("--json")) {
      EXPECT_TRUE(nlohmann::json::accept(r.out)) << c.args << " is not JSON:\n" << r.out;
    }
  }
}

TEST(QoraaCli, HelpGoesToStdoutWithStatusZero) {
  for (const char* args : {"--help", "position --help"}) {
    const CliRun r = run(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("usage: qoraa COMMAND"), std::string::npos);
  }
}

// One help text whose sections say what they hold: every command under "Commands:", the shared
// options and the output formats under their own headings, and where the accuracy is written
// down (which `qoraa accuracy` also says).
TEST(QoraaCli, HelpListsEveryCommandAndPointsToTheErrorBudget) {
  const CliRun r = run("--help");
  const std::size_t commands = r.out.find("\nCommands:\n");
  const std::size_t options = r.out.find("\nCommon options:\n");
  const std::size_t formats = r.out.find("\nOutput formats:\n");
  ASSERT_NE(commands, std::string::npos);
  ASSERT_NE(options, std::string::npos);
  ASSERT_NE(formats, std::string::npos);
  EXPECT_LT(commands, options);
  EXPECT_LT(options, formats);
  for (const char* command : {"position", "observer", "physical", "riseset", "phases", "apsides",
                              "sidereal", "calendar", "zone", "diagnostics", "accuracy"}) {
    // "  NAME OPTIONS" or "  NAME" alone on its line.
    std::size_t at = r.out.find(std::string("\n  ") + command + " ", commands);
    if (at == std::string::npos) at = r.out.find(std::string("\n  ") + command + "\n", commands);
    EXPECT_LT(at, options) << command << " is not listed under Commands:";
  }
  for (const char* option : {"--at", "--lat", "--lon", "--any-year"})
    EXPECT_NE(r.out.find(std::string("\n  ") + option + " ", options), std::string::npos) << option;
  for (const char* format : {"--json", "--csv"})
    EXPECT_NE(r.out.find(std::string("\n  ") + format + " ", formats), std::string::npos) << format;
  EXPECT_NE(r.out.find("\"Error budget\""), std::string::npos);

  const CliRun accuracy = run("accuracy");
  EXPECT_EQ(accuracy.status, 0);
  EXPECT_NE(accuracy.out.find("\"Error budget\" section of README.md"), std::string::npos);
}

TEST(QoraaCli, BadArgumentsGiveOneLineAndStatusTwo) {
  const char* cases[] = {
      "",
      "orbit",
      "position --at 2000-01-01T00:00:00Z",
      "position --body pluto --at 2000-01-01T00:00:00Z",
      "position --body moon --at 2000-01-01T00:00:00",
      "position --body moon --at 2000-02-30T00:00:00Z",
      "position --body moon --at 2000-01-01T24:00:00Z",
      "position --body moon --at",
      "position --body moon --body sun --at 2000-01-01T00:00:00Z",
      "sidereal --at 2000-01-01T00:00:00Z --body moon",
      "calendar",
      "calendar --jd 2451545 --hijri 1420-01-01",
      "calendar --jd 24515x",
      "calendar --hijri 1420-13-01",
      "calendar --date 2023-02-29",
      "calendar stray",
      "phases",
      "phases 20x5",
      "phases 2025 2026",
      "phases 2025 --json --csv",
      "apsides 2025 --body moon",
      "riseset --body sun --lat 95 --lon 0 --at 2026-06-21T00:00:00Z",
      "riseset --body sun --lat 21 --at 2026-06-21T00:00:00Z",
      "riseset --body sun --lat 21 --lon 39 --at 2026-06-21T00:00:00Z --tz Mars/Olympus",
      "riseset --body star --lat 21 --lon 39 --at 2026-06-21T00:00:00Z",
      "diagnostics --body moon",
      "diagnostics --at 2023-03-01",
      "diagnostics --json",
      "position --body moon --at 2024-01-01T00:00:00Z --lat 10",
      "position --body moon --at 2024-01-01T00:00:00Z --lon 10 --height 1e9",
      "observer --at 2024-01-01T00:00:00Z --lat 10",
      "observer --lat 10 --lon 10",
      "physical --at 2024-01-01T00:00:00Z",
      "zone --lat 10 --lon 10 --at 2024-01-01",
      "phases 2025 --raw=yes",
      "accuracy --json",
  };
  for (const char* args : cases) {
    const CliRun r = run(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(r.out, "") << args;
    ASSERT_FALSE(r.err.empty()) << args;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << args << ": " << r.err;
    EXPECT_EQ(r.err.rfind("qoraa: ", 0), 0u) << args;
  }
}

// A refused argument is named in the one line: moments and years outside 1 to 9999 unless
// --any-year asks for them (and then no further than -100000 and 100000), days the calendars
// cannot hold, places off the globe.
TEST(QoraaCli, RefusalsNameTheArgument) {
  struct Case {
    const char* args;
    const char* named;
  };
  const Case cases[] = {
      {"position --body moon --at 100000-01-01T00:00:00Z", "--at 100000-01-01T00:00:00Z"},
      {"position --body moon --at 0000-12-31T23:59:59Z", "--at 0000-12-31T23:59:59Z"},
      {"riseset --body sun --lat 0 --lon 0 --at -100000-01-01T00:00:00Z",
       "--at -100000-01-01T00:00:00Z"},
      {"sidereal --at 10000-01-01T00:00:00Z", "--at 10000-01-01T00:00:00Z"},
      {"physical --body mars --at 10000-01-01T00:00:00Z", "--at 10000-01-01T00:00:00Z"},
      {"position --body moon --at 100001-01-01T00:00:00Z --any-year",
       "--at 100001-01-01T00:00:00Z"},
      {"phases 10000", "YEAR 10000"},
      {"apsides 0", "YEAR 0"},
      {"phases -100001 --any-year", "YEAR -100001"},
      // The app's own model runs on its calendar, years 1 to 9999.
      {"observer --at 10000-01-01T00:00:00Z --lat 0 --lon 0", "--at 10000-01-01T00:00:00Z"},
      {"observer --at 2024-01-01T00:00:00Z --lat 0 --lon 0 --any-year", "--any-year"},
      {"zone --lat 24.7 --lon 46.7 --at 10000-01-01T00:00:00Z", "--at 10000-01-01T00:00:00Z"},
      {"diagnostics --at 10000-01-01T00:00:00Z", "--at 10000-01-01T00:00:00Z"},
      // 1e12 days is past any year an int holds.
      {"calendar --jd 1e12", "--jd 1e12"},
      {"calendar --jd -1e12", "--jd -1e12"},
      {"calendar --date 1000001-01-01", "--date 1000001-01-01"},
      {"calendar --hijri 1000001-01-01", "--hijri 1000001-01-01"},
      {"position --body moon --at 2024-01-01T00:00:00Z --lat 91 --lon 0", "--lat"},
      {"observer --at 2024-01-01T00:00:00Z --lat 0 --lon 181", "--lon"},
      {"position --body moon --at 2024-01-01T00:00:00Z --lat 0 --lon 0 --height 1e9", "--height"},
      {"physical --body venus --at 2024-01-01T00:00:00Z --lat 1 --lon 1", "--lat"},
      {"position --body pluto --at 2024-01-01T00:00:00Z", "pluto"},
      {"sidereal --at 2024-01-01T00:00:00Z --lat 1", "--lat"},
      {"phases 2025 --raw=yes", "--raw"},
      // Every option with its value missing, malformed or out of range. A value forgotten before
      // the next option is missing, not the next option taken as the value.
      {"position --body --at 2024-01-01T00:00:00Z", "--body needs a value"},
      {"position --body '' --at 2024-01-01T00:00:00Z", "body ''"},
      {"position --body moon --at 2024-01-01T00:00:00.Z", "'2024-01-01T00:00:00.Z'"},
      {"position --body moon --at 2024-1-01T00:00:00Z", "'2024-1-01T00:00:00Z'"},
      {"position --body moon --at 2024-01-01T00:00Z", "'2024-01-01T00:00Z'"},
      {"position --body moon --at 2024-01-01t00:00:00z", "'2024-01-01t00:00:00z'"},
      {"position --body moon --at 2024-01-01T00:00:60Z", "'2024-01-01T00:00:60Z'"},
      {"position --body moon --at ''", "''"},
      {"position --body moon --at 2024-01-01T00:00:00Z --lat 0x10 --lon 0", "--lat"},
      {"position --body moon --at 2024-01-01T00:00:00Z --lat ' 10' --lon 0", "' 10'"},
      {"position --body moon --at 2024-01-01T00:00:00Z --lat +-10 --lon 0", "'+-10'"},
      {"position --body moon --at 2024-01-01T00:00:00Z --lat nan --lon 0", "'nan'"},
      {"position --body moon --at 2024-01-01T00:00:00Z --lat 0 --lon inf", "--lon"},
      {"position --body moon --at 2024-01-01T00:00:00Z --lat '' --lon 0", "--lat"},
      {"position --body moon --at 2024-01-01T00:00:00Z --lat 0 --lon 0 --height", "--height"},
      {"position --body moon --at 2024-01-01T00:00:00Z --lat 0 --lon 0 --height abc", "'abc'"},
      {"position --body moon --at 2024-01-01T00:00:00Z --lat 0 --lon 0 --height -1001", "--height"},
      {"position --body moon --at 2024-01-01T00:00:00Z --height 10", "--lat"},
      {"observer --at 2024-01-01T00:00:00Z --lat 100 --lon 0", "--lat"},
      {"physical --body moon --at 2024-01-01T00:00:00Z --lat 0", "--lon"},
      {"riseset --body sun --lat 0 --lon 0 --at 2024-01-01T00:00:00Z --tz", "--tz"},
      {"riseset --body sun --lat 0 --lon 0 --at 2024-01-01T00:00:00Z --tz ''", "time zone ''"},
      {"riseset --body sun --lat 0 --lon 0 --at 2024-01-01T00:00:00Z --tz Mars/Olympus",
       "'Mars/Olympus'"},
      {"riseset --body sun --lat 0 --lon 0", "--at"},
      {"sidereal --at bad", "'bad'"},
      {"calendar --jd", "--jd"},
      {"calendar --jd ' 5'", "' 5'"},
      {"calendar --jd 0x10", "'0x10'"},
      {"calendar --jd inf", "'inf'"},
      {"calendar --date 2024-01-01T00:00", "'2024-01-01T00:00'"},
      {"calendar --date 2024-01-01T00:00:00Z", "'2024-01-01T00:00:00Z'"},
      {"calendar --date 2024-13-01", "'2024-13-01'"},
      {"calendar --hijri 1420-01-31", "'1420-01-31'"},
      {"calendar --hijri 1420-01", "'1420-01'"},
      {"zone --lat 0", "--lon"},
      {"zone --lat nan --lon 0", "--lat"},
      {"zone --lat 0 --lon 0 --at bad", "'bad'"},
      {"phases ' 2025'", "' 2025'"},
      {"phases 2025.5", "'2025.5'"},
      {"phases 99999999999", "'99999999999'"},
      {"phases -", "'-'"},
      {"phases --", "'--'"},
      {"phases -0", "YEAR -0"},
      {"phases 2025 2026", "'2026'"},
      // Flags with a value, options twice or together, options a command does not read.
      {"position --body moon --at 2024-01-01T00:00:00Z --any-year=1", "--any-year"},
      {"position --body moon --at 2024-01-01T00:00:00Z --at 2024-01-02T00:00:00Z", "--at"},
      {"phases 2025 --raw --raw", "--raw given twice"},
      {"phases 2025 --json --csv", "--json and --csv"},
      {"riseset --body sun --lat 0 --lon 0 --at 2024-01-01T00:00:00Z --raw", "--raw"},
      {"calendar --jd 5 --any-year", "--any-year"},
      {"zone --lat 0 --lon 0 --tz UTC", "--tz"},
      {"diagnostics --csv", "--csv"},
      // Options no command knows, stray arguments, commands that do not exist.
      {"position --body moon --at 2024-01-01T00:00:00Z --bogus", "--bogus"},
      {"position --body moon --at 2024-01-01T00:00:00Z --bogus=1", "--bogus"},
      {"position --body moon --at 2024-01-01T00:00:00Z -x", "'-x'"},
      {"accuracy stray", "'stray'"},
      {"orbit", "'orbit'"},
      {"", "missing command"},
  };
  for (const Case& c : cases) {
    const CliRun r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_EQ(r.out, "") << c.args;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << c.args << ": " << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << c.args << ": " << r.err;
    EXPECT_EQ(r.err.rfind("qoraa: ", 0), 0u) << c.args << ": " << r.err;
  }
}

// Asked for, a year outside 1 to 9999 is computed and printed, with a warning on stderr that the
// methods are not meant for it; the output itself stays clean.
TEST(QoraaCli, AnyYearComputesWithAWarning) {
  for (const char* args : {"position --body moon --at 100000-01-01T00:00:00Z --any-year --json",
                           "riseset --body sun --lat 0 --lon 0 --at -100000-01-01T00:00:00Z "
                           "--any-year --json",
                           "phases 10000 --any-year --json", "apsides -5000 --any-year --json",
                           // One digit after the minus is a year too, not an option.
                           "phases -5 --any-year --json"}) {
    const CliRun r = run(args);
    EXPECT_EQ(r.status, 0) << args;
    EXPECT_TRUE(nlohmann::json::accept(r.out)) << args << ":\n" << r.out;
    EXPECT_EQ(r.err.rfind("qoraa: warning: the year ", 0), 0u) << args << ": " << r.err;
    EXPECT_NE(r.err.find("not meant for"), std::string::npos) << args << ": " << r.err;
  }
  // Inside the years nothing is said.
  EXPECT_EQ(run("position --body moon --at 9999-12-31T23:59:59Z --any-year").err, "");
}

// A value is read as a person types it: a plus sign on a number, the value after "=", a zone's
// latitude as any other command's.
TEST(QoraaCli, ValuesReadAsTyped) {
  const std::pair<const char*, const char*> same[] = {
      {"position --body moon --at 2024-01-01T00:00:00Z --lat +24.5 --lon -7e1 --json",
       "position --body moon --at 2024-01-01T00:00:00Z --lat 24.5 --lon -70 --json"},
      {"position --body=moon --at=2024-01-01T00:00:00Z --lat=.5 --lon=0 --json",
       "position --body moon --at 2024-01-01T00:00:00Z --lat 0.5 --lon 0 --json"},
      {"zone --lat +24.7136 --lon 46.6753 --at 2024-01-01T00:00:00Z",
       "zone --lat 24.7136 --lon 46.6753 --at 2024-01-01T00:00:00Z"},
      {"calendar --jd +2451545", "calendar --jd 2451545.0"},
      {"phases +2025", "phases 2025"},
  };
  for (const auto& [typed, plain] : same) {
    const CliRun a = run(typed), b = run(plain);
    EXPECT_EQ(a.status, 0) << typed << ": " << a.err;
    EXPECT_EQ(a.out, b.out) << typed;
  }
}

// The place-dependent position against PyEphem 4.1.4 (Debian python3-ephem): Observer(lat, lon,
// elevation=194 or the given height, pressure=1010, temp=10), date = the UTC moment; body.ra,
// body.dec (apparent topocentric of date), body.alt (refracted by PyEphem's own model) and
// body.az. The Moon's budget is the kernel's: its longitude is referred to the mean equinox (up
// to ~17") and its parallax takes the sidereal time at TT; PyEphem's refraction differs from the
// kernel's formula by up to ~9" at these altitudes. The Sun and Saturn agree to a few
// arcseconds; Saturn stands 2.6 degrees high, where the two refraction models part more.
TEST(QoraaCli, PositionFromAPlaceAgreesWithPyEphem) {
  struct Case {
    const char* args;
    double ra_hours, dec_deg, alt_deg, az_deg;
    unit_matchers::Angle tolerance;
  };
  const Case cases[] = {
      {"--body moon --at 2024-04-23T20:00:00Z --lat 24.7136 --lon 46.6753", 13.9865400, -14.286967,
       49.621580, 163.769467, 45_arcsec},
      {"--body moon --at 2025-06-21T12:00:00Z --lat -33.4489 --lon -70.6693", 2.1871554, 17.626016,
       37.337014, 16.291386, 45_arcsec},
      {"--body sun --at 2024-04-23T09:00:00Z --lat 24.7136 --lon 46.6753", 2.0973471, 12.748909,
       77.873234, 189.858864, 3_arcsec},
      {"--body saturn --at 2024-12-10T16:00:00Z --lat 78.92 --lon 11.93", 23.0229443, -8.460384,
       2.578327, 166.596852, 15_arcsec},
  };
  for (const Case& c : cases) {
    const CliRun r = run(std::string("position ") + c.args + " --json");
    ASSERT_EQ(r.status, 0) << c.args << ": " << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    const double alt = j.at("altitude_deg").get<double>();
    EXPECT_ANGLE_WITHIN(
        unit_matchers::separation_deg(j.at("topo_ra_hours").get<double>(),
                                      j.at("topo_dec_deg").get<double>(), c.ra_hours, c.dec_deg),
        c.tolerance)
        << c.args;
    EXPECT_ANGLE_NEAR(alt, c.alt_deg, c.tolerance) << c.args;
    // An azimuth error counts on the sky by the cosine of the altitude.
    EXPECT_ANGLE_WITHIN(unit_matchers::angle_diff_deg(j.at("azimuth_deg").get<double>(), c.az_deg) *
                            std::cos(alt * M_PI / 180),
                        c.tolerance)
        << c.args;
    // The hour angle is the local sidereal time less the right ascension, within half a day.
    EXPECT_LE(std::abs(j.at("hour_angle_hours").get<double>()), 12.0) << c.args;
  }
}

// The observer table is the app's record: for the Moon, seen from the place as position sees it
// (single precision); the other bodies from the Earth's centre, so the Sun's altitude differs
// from the topocentric one by its parallax (under 9").
TEST(QoraaCli, ObserverTableHoldsTheAppsRecords) {
  const char* const place = "--at 2024-04-23T20:00:00Z --lat 24.7136 --lon 46.6753";
  const CliRun table = run(std::string("observer ") + place + " --json");
  ASSERT_EQ(table.status, 0) << table.err;
  const nlohmann::json bodies = nlohmann::json::parse(table.out).at("bodies");
  ASSERT_EQ(bodies.size(), 9u);
  for (const auto& [name, index] : {std::pair{"moon", 0}, std::pair{"sun", 3}}) {
    const nlohmann::json p = nlohmann::json::parse(
        run(std::string("position --body ") + name + " " + place + " --json").out);
    const nlohmann::json& b = bodies.at(index);
    const auto close = index == 0 ? 1_arcsec : 10_arcsec;
    EXPECT_ANGLE_NEAR(b.at("altitude_deg").get<double>(), p.at("altitude_deg").get<double>(), close)
        << name;
    EXPECT_ANGLE_NEAR(b.at("azimuth_deg").get<double>(), p.at("azimuth_deg").get<double>(), close)
        << name;
    // The meridian crossing's UTC hour: the time of day (20 h) less the hour angle.
    EXPECT_NEAR(b.at("meridian_utc_hours").get<double>(),
                std::fmod(20.0 - p.at("hour_angle_hours").get<double>() + 48.0, 24.0), 1e-3)
        << name;
  }
  EXPECT_EQ(bodies.at(3).at("phase_angle_deg").get<double>(), 180.0);  // the Sun
  EXPECT_EQ(bodies.at(3).at("illuminated_fraction").get<double>(), 1.0);
}

// Every CSV field whose key names a unit is a plain number: what a spreadsheet or a script
// reads without taking the text apart.
TEST(QoraaCli, CsvFieldsWithAUnitAreNumbers) {
  auto names_a_unit = [](const std::string& key) {
    for (const char* unit : {"_deg", "_hours", "_au", "_s", "_m", "_km", "_days", "_arcsec", "_utc",
                             "_east", "magnitude", "fraction"})
      if (key.ends_with(unit)) return key != "from_utc";
    return false;
  };
  auto is_number = [](const std::string& field) {
    char* end = nullptr;
    std::strtod(field.c_str(), &end);
    return !field.empty() && *end == '\0';
  };
  for (const char* args :
       {"position --body moon --at 2024-04-23T20:00:00Z --lat 24.7136 --lon 46.6753 --csv",
        "position --body jupiter --at 2024-04-23T20:00:00Z --csv",
        "sidereal --at 2024-04-23T20:00:00Z --csv",
        "physical --body mars --at 2024-06-01T00:00:00Z --csv",
        "observer --at 2024-04-23T20:00:00Z --lat 24.7136 --lon 46.6753 --csv",
        "apsides 2025 --csv", "zone --lat 24.7136 --lon 46.6753 --at 2024-01-01T00:00:00Z --csv"}) {
    const CliRun r = run(args);
    ASSERT_EQ(r.status, 0) << args << ": " << r.err;
    std::istringstream in(r.out);
    std::string line;
    std::getline(in, line);
    std::vector<std::string> keys;
    const bool key_value = line == "key,value";
    if (!key_value) {
      std::istringstream heading(line);
      for (std::string k; std::getline(heading, k, ',');)
        keys.push_back(k);
    }
    int numbers = 0;
    while (std::getline(in, line)) {
      if (key_value) {
        const std::string key = line.substr(0, line.find(','));
        if (!names_a_unit(key)) continue;
        ++numbers;
        EXPECT_TRUE(is_number(line.substr(key.size() + 1))) << args << ": " << line;
      } else {
        std::istringstream fields(line);
        std::string field;
        for (std::size_t c = 0; std::getline(fields, field, ','); ++c) {
          if (c >= keys.size() || !names_a_unit(keys[c])) continue;
          ++numbers;
          EXPECT_TRUE(is_number(field)) << args << ": " << keys[c] << " = " << field;
        }
      }
    }
    EXPECT_GT(numbers, 0) << args;
  }
}

}  // namespace
