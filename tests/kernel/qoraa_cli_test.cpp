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
#include <vector>

namespace {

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
      // Quotes inside a quoted CSV field are doubled.
      {"position --body moon --at 1992-04-12T00:00:00Z --csv", "position_moon.csv"},
      {"position --body Saturn --at 2024-06-01T12:00:00Z --json", "position_saturn.json"},
      {"position --body sun --at 1992-10-13T00:00:00Z", "position_sun.txt"},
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
      {"phases 2025", "phases_2025.txt"},
      {"apsides 2025 --csv", "apsides_2025.csv"},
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

}  // namespace
