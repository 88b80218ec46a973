// The service's address and key from the settings: what is accepted, what is refused and why,
// the environment before the file, the file's lines, and the key hidden wherever it is logged.
#include "weather/weather_service_config.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// The form Make accepts: 32 characters, each a digit or a lowercase letter from a to f.
constexpr const char* kKey = "0123456789abcdef0123456789abcdef";

TEST(WeatherServiceConfig, TakesHttpsAndLoopbackAndRefusesTheRest) {
  struct Case {
    const char* url;
    const char* key;
    const char* base;     // the address kept, when accepted
    const char* problem;  // a part of the reason, when refused
  };
  // The scheme is matched in either case and kept in lowercase, and a final slash is dropped so
  // that "/data/2.5/weather" can be appended. The loopback host has to match whole:
  // "127.0.0.1.evil.example" merely begins like one. The key with "&units=imperial&" is also 32
  // characters long, so a check of the length alone would let it add a parameter to the query.
  const Case cases[] = {
      {"https://api.openweathermap.org", kKey, "https://api.openweathermap.org", nullptr},
      {"HTTPS://weather.example/owm/", kKey, "https://weather.example/owm", nullptr},
      {"http://127.0.0.1:18931", kKey, "http://127.0.0.1:18931", nullptr},
      {"http://localhost:80/", kKey, "http://localhost:80", nullptr},
      {"http://[::1]:8080", kKey, "http://[::1]:8080", nullptr},
      {"http://weather.example", kKey, nullptr, "plain http"},
      {"http://127.0.0.1.evil.example", kKey, nullptr, "plain http"},
      {"ftp://weather.example", kKey, nullptr, "not an http(s) address"},
      {"weather.example", kKey, nullptr, "not an http(s) address"},
      {"https://weather.example/?APPID=x", kKey, nullptr, "has a query"},
      {"https://user:pw@weather.example", kKey, nullptr, "a user name"},
      {"https://weather.example/a b", kKey, nullptr, "a character"},
      {"https://", kKey, nullptr, "names no host"},
      {"", kKey, nullptr, "no weather service address is set"},
      {"https://weather.example", "", nullptr, "no weather service key is set"},
      {"https://weather.example", "0123456789ABCDEF0123456789ABCDEF", nullptr,
       "not 32 lowercase hexadecimal"},
      {"https://weather.example", "0123456789abcdef&units=imperial&", nullptr,
       "not 32 lowercase hexadecimal"},
  };
  for (const Case& c : cases) {
    WeatherServiceConfig w = WeatherServiceConfig::Make(c.url, c.key);
    // Each case sets either `base` or `problem`, and that choice decides which checks run.
    if (c.base) {
      EXPECT_EQ(w.problem, "") << c.url;
      EXPECT_EQ(w.url, c.base) << c.url;
      EXPECT_EQ(w.key, c.key) << c.url;
    } else {
      EXPECT_NE(w.problem.find(c.problem), std::string::npos) << c.url << ": " << w.problem;
      // A refused configuration hands out no key, even where the key was good and only the address
      // was wrong.
      EXPECT_TRUE(w.key.empty()) << c.url;
      // An empty text is found at position 0 of every string, so the search for the key makes
      // sense only when there is one.
      if (*c.key) {
        EXPECT_EQ(w.problem.find(c.key), std::string::npos) << c.url;
      }
    }
  }
}

TEST(WeatherServiceConfig, RedactsEveryKeyInAText) {
  EXPECT_EQ(WeatherServiceConfig::Redacted(
                std::string("https://h/data/2.5/weather?lat=1&lon=2&APPID=") + kKey),
            "https://h/data/2.5/weather?lat=1&lon=2&APPID=***");
  // The name is matched in either case and stays as written; the value ends at the next "&" or at
  // the end of the text, and a second key in the same line is hidden too.
  EXPECT_EQ(WeatherServiceConfig::Redacted("a appid=abc&b=1 and APPID=def"),
            "a appid=***&b=1 and APPID=***");
  EXPECT_EQ(WeatherServiceConfig::Redacted("no key here"), "no key here");
}

class WeatherServiceSettingsTest : public ::testing::Test {
 protected:
  WeatherServiceSettingsTest() {
    // The process id keeps test processes that run at the same time out of each other's folder.
    folder = fs::path(::testing::TempDir()) / ("qv-weather-conf-" + std::to_string(::getpid()));
    fs::create_directories(folder / "qorvane");
    // Variables of the user's own environment would win over the file under test, so they are
    // removed. The optional tells a variable that was unset from one set to an empty text, and the
    // destructor restores either exactly.
    for (const char* name : {"QORVANE_WEATHER_URL", "QORVANE_WEATHER_KEY", "XDG_CONFIG_HOME"}) {
      const char* v = std::getenv(name);
      saved.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
      ::unsetenv(name);
    }
    ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    // The sink captures `this`, so it must not outlive the fixture; the one it replaces is kept
    // for the destructor.
    sink_before = engine::Log::set_sink(
        [this](engine::Log::Level, std::string_view line) { log.emplace_back(line); });
  }
  ~WeatherServiceSettingsTest() override {
    // Comes first, so that nothing logged during the clean-up reaches a fixture that is going
    // away.
    engine::Log::set_sink(sink_before);
    for (const auto& [name, value] : saved)
      value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    fs::remove_all(folder);
  }
  // The mode is set explicitly because the umask would otherwise decide it, and a file that others
  // can read adds a line to the log.
  void write(const std::string& text,
             fs::perms mode = fs::perms::owner_read | fs::perms::owner_write) {
    const fs::path f = folder / "qorvane" / "weather.conf";
    // The temporary stream closes at the end of this statement, so the text is on file before the
    // mode changes and before Read opens it.
    std::ofstream(f) << text;
    fs::permissions(f, mode);
  }

  fs::path folder;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
  std::vector<std::string> log;
  engine::Log::Sink sink_before;
};

TEST_F(WeatherServiceSettingsTest, ReadsTheFileAndTheEnvironmentWins) {
  EXPECT_EQ(WeatherServiceConfig::ConfigFile(), (folder / "qorvane/weather.conf").string());
  // There is no file yet, and that is reported as a missing address.
  EXPECT_NE(WeatherServiceConfig::Read().problem.find("no weather service address"),
            std::string::npos);

  // Covers a comment line, blanks around name and value, a final slash, a comment after the key
  // and an unknown name, which is passed over without a log line.
  write(std::string("# the weather service\n  url = https://weather.example/  \nkey=") + kKey +
        "  # mine\nunknown = 1\n");
  WeatherServiceConfig c = WeatherServiceConfig::Read();
  EXPECT_EQ(c.problem, "");
  EXPECT_EQ(c.url, "https://weather.example");
  EXPECT_EQ(c.key, kKey);
  EXPECT_TRUE(log.empty());

  ::setenv("QORVANE_WEATHER_URL", "http://127.0.0.1:9", 1);
  // Read looks at the settings afresh on each call, and at each setting separately, so address and
  // key can come from different places.
  c = WeatherServiceConfig::Read();
  EXPECT_EQ(c.url, "http://127.0.0.1:9");
  EXPECT_EQ(c.key, kKey);  // the file still gives the key

  ::setenv("QORVANE_WEATHER_KEY", "ffffffffffffffffffffffffffffffff", 1);
  EXPECT_EQ(WeatherServiceConfig::Read().key, "ffffffffffffffffffffffffffffffff");
}

TEST_F(WeatherServiceSettingsTest, AKeyFileOthersCanReadIsNamedWithoutItsKey) {
  write(std::string("url = https://weather.example\nkey = ") + kKey + "\n",
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
            fs::perms::others_read);
  // A file open to others is still used; it only earns the log line checked next.
  EXPECT_EQ(WeatherServiceConfig::Read().problem, "");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("can be read by other users"), std::string::npos);
  EXPECT_EQ(log[0].find(kKey), std::string::npos);
}

}  // namespace
}  // namespace qv
