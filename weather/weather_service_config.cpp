/*
 * Builds an address and key pair that is either complete or left empty with a reason in `problem`.
 * Read() collects the two values, environment first, and hands them to Make(), which tests
 * presence, then the key's form, then the address. The address check also rewrites its argument,
 * so Make() stores the normalized form. Messages that quote the address use its Redacted() text.
 */
#include "weather/weather_service_config.h"

#include <arpa/inet.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/log.h"

namespace qv {
namespace {

constexpr const char* kUrlVariable = "QORVANE_WEATHER_URL";
constexpr const char* kKeyVariable = "QORVANE_WEATHER_KEY";

std::string trim(std::string_view s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string_view::npos) return "";
  const size_t b = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(a, b - a + 1));
}

std::string lower(std::string s) {
  for (char& c : s)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Unset and blank variables both give "", which Read() takes as not set.
std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? trim(v) : "";
}

bool is_key(const std::string& key) {
  return key.size() == 32 && std::all_of(key.begin(), key.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// This machine's own addresses: "localhost", ::1 and 127.0.0.0/8 written as an IPv4 address
// ("127.0.0.1.example" is a name anyone may own).
bool loopback_host(const std::string& host) {
  in_addr v4{};
  return host == "localhost" || host == "[::1]" ||
         (inet_pton(AF_INET, host.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127);
}

// Why `url` cannot be the base address, or empty; `url` loses a trailing "/" and gets a
// lowercase scheme.
std::string address_problem(std::string& url) {
  // Taken before `url` is changed, so the messages quote the address as it was given.
  const std::string shown = WeatherServiceConfig::Redacted(url);
  const size_t colon = url.find("://");
  const std::string scheme = colon == std::string::npos ? "" : lower(url.substr(0, colon));
  if (scheme != "https" && scheme != "http")
    return "the weather service address " + shown + " is not an http(s) address";
  for (char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 0x7f || c == '?' ||
        c == '#' || c == '@')
      return "the weather service address " + shown +
             " has a query, a fragment, a user name or a character an address cannot hold";
  const size_t host_start = colon + 3;
  // Without a path, find() gives npos and min() turns it into the end of the address.
  const size_t path_start = std::min(url.find('/', host_start), url.size());
  std::string host = lower(url.substr(host_start, path_start - host_start));
  // Drops the port: "localhost:8080" becomes "localhost" and "[::1]:8080" becomes "[::1]". A bare
  // "[::1]" ends in a bracket, so its last colon is not taken for a port.
  if (const size_t port = host.rfind(':'); port != std::string::npos && host.back() != ']')
    host.resize(port);
  if (host.empty()) return "the weather service address " + shown + " names no host";
  if (scheme == "http" && !loopback_host(host))
    return "the weather service address " + shown +
           " is plain http: the key would cross the network unencrypted (https is needed, http "
           "only on this machine's loopback)";
  url = scheme + url.substr(colon);
  while (url.size() > host_start && url.back() == '/')
    url.pop_back();
  return "";
}

// Warns once when the file holding the key may be read by other users.
void check_private(const std::string& file) {
  struct stat st {};
  if (stat(file.c_str(), &st) == 0 && (st.st_mode & (S_IRWXG | S_IRWXO)))
    engine::Log::warning("The weather settings " + file +
                         " can be read by other users of this machine; chmod 600 it");
}

}  // namespace

std::string WeatherServiceConfig::ConfigFile() {
  std::string base = env("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored in favour of HOME; with no HOME either, the result is
  // empty and Read() skips the file.
  if (base.empty() || base[0] != '/') {
    const std::string home = env("HOME");
    if (home.empty()) return "";
    base = home + "/.config";
  }
  return base + "/qorvane/weather.conf";
}

WeatherServiceConfig WeatherServiceConfig::Read() {
  std::string url = env(kUrlVariable), key = env(kKeyVariable);
  const std::string file = ConfigFile();
  if ((url.empty() || key.empty()) && !file.empty()) {
    std::ifstream in(file);
    std::string line;
    bool key_from_file = false;
    // A missing file fails the `in` test and leaves the values as they were; reading stops after
    // 1000 lines.
    for (int n = 0; in && n < 1000 && std::getline(in, line); ++n) {
      // A # anywhere cuts the line, even inside a value.
      line = trim(line.substr(0, line.find('#')));
      const size_t eq = line.find('=');
      if (eq == std::string::npos) continue;
      const std::string name = lower(trim(line.substr(0, eq)));
      const std::string value = trim(line.substr(eq + 1));
      // The first non-empty value wins, so the environment beats the file and an earlier line
      // beats a later one.
      if (name == "url" && url.empty()) url = value;
      if (name == "key" && key.empty()) {
        key = value;
        key_from_file = true;
      }
    }
    if (key_from_file) check_private(file);
  }
  return Make(std::move(url), std::move(key));
}

WeatherServiceConfig WeatherServiceConfig::Make(std::string url, std::string key) {
  WeatherServiceConfig c;
  const std::string where = ConfigFile().empty() ? "" : ", or in " + ConfigFile();
  if (url.empty()) {
    c.problem = std::string("no weather service address is set (") + kUrlVariable + where + ")";
  } else if (key.empty()) {
    c.problem = std::string("no weather service key is set (") + kKeyVariable + where + ")";
  } else if (!is_key(key)) {
    c.problem = "the weather service key is not 32 lowercase hexadecimal characters";
  } else {
    c.problem = address_problem(url);
  }
  // url and key are filled only when no check failed, so a caller never gets half a pair.
  if (c.problem.empty()) {
    c.url = std::move(url);
    c.key = std::move(key);
  }
  return c;
}

// Matches are found in a lowercase copy and replaced in the original: "?APPID=abc&units=metric"
// becomes "?APPID=***&units=metric". A value runs to the next &, blank, quote or the end.
std::string WeatherServiceConfig::Redacted(std::string_view text) {
  std::string out(text);
  const std::string low = lower(out);
  // Positions in `low` and `out` stay the same: each replacement is done from the end.
  std::string::size_type at = low.rfind("appid=");
  while (at != std::string::npos) {
    const size_t value = at + 6;
    const size_t end = std::min(out.find_first_of("& \t\r\n\"'", value), out.size());
    out.replace(value, end - value, "***");
    // At position 0, at - 1 would wrap to the largest size and rfind() would find the same match
    // again, without end.
    if (at == 0) break;
    at = low.rfind("appid=", at - 1);
  }
  return out;
}

}  // namespace qv
