// WeatherServiceConfig: where the weather comes from, the service's base address and key, from
// the user's settings; nothing of either is built into the app.
//
// What it does: Read() takes QORVANE_WEATHER_URL and QORVANE_WEATHER_KEY from the environment,
// and what they leave unset from the file "weather.conf" in the XDG config folder
// ($XDG_CONFIG_HOME/qorvane, else ~/.config/qorvane), which holds lines `url = ...` and
// `key = ...` (# starts a comment). Make() checks a pair: the key is 32 lowercase hexadecimal
// characters; the address is https (http only for this machine's loopback, where nothing
// leaves the machine), has no user name, query or fragment, and loses a trailing "/"; the
// request paths are appended to it. `problem` says in one line why the pair cannot be used, and
// never contains the key. Redacted() hides the key of any address or text before it is logged.
// What it does not do: fetch, cache or store anything; log the key (a file that other users may
// read is named in one warning, without its contents).
//
//   WeatherServiceConfig c = WeatherServiceConfig::Read();
//   if (!c.problem.empty()) Log::info("No weather: " + c.problem);
//   std::string url = c.url + "/data/2.5/weather?...&APPID=" + c.key;
//   Log::info(WeatherServiceConfig::Redacted(url));   // "...&APPID=***"
#pragma once

#include <string>
#include <string_view>

namespace qv {

class WeatherServiceConfig {
 public:
  std::string url;      // the base address, without a trailing "/"
  std::string key;      // the service key
  std::string problem;  // why the weather cannot be fetched; empty when it can

  static WeatherServiceConfig Read();
  static WeatherServiceConfig Make(std::string url, std::string key);
  // The settings file Read() looks at.
  static std::string ConfigFile();
  // `text` with the value of every APPID= (any case) replaced by "***".
  static std::string Redacted(std::string_view text);
};

}  // namespace qv
