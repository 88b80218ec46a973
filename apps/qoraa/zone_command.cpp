// qoraa zone: the time zone of a place, from the app's offline zone grid, with the zone's offset
// from UTC now or at a given moment (from the system's zone rules).
#include <date/tz.h>

#include <chrono>
#include <cmath>

#include "arguments.h"
#include "commands.h"
#include "platform/zone_lookup/grid_zone_lookup.h"
#include "platform/zone_lookup/zone_lookup.h"

namespace qoraa_cli {
namespace {

// Reads a required angle and refuses one outside -limit to limit, the ends included. %g prints the
// limit without trailing zeros, as 90.
double degrees(const Options& o, const std::string& key, double limit) {
  auto it = o.find(key);
  if (it == o.end()) throw UsageError("zone needs --" + key);
  const std::string& text = it->second;
  double value = 0;
  if (!read_number(text, value) || std::fabs(value) > limit)
    throw UsageError("--" + key + " needs degrees between -" + format("%g", limit) + " and " +
                     format("%g", limit) + ", not '" + text + "'");
  return value;
}

}  // namespace

// Finds the zone of the place first and its offset second, so a zone the system does not know is
// still named.
Report zone(const Options& o) {
  for (const auto& [key, value] : o) {
    if (key == kPositional) throw UsageError("unexpected argument '" + value + "'");
    if (key != "lat" && key != "lon" && key != "at" && key != "json" && key != "csv")
      throw UsageError("zone takes no --" + key);
  }
  const double lat = degrees(o, "lat", 90), lon = degrees(o, "lon", 180);
  // In seconds: the clock's own nanoseconds reach only the years 1678 to 2261.
  date::sys_seconds when = date::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  Moment m{};
  const bool at = o.count("at") > 0;
  if (at) {
    m = parse_utc(o.at("at"));
    check_app_year(m.year, "--at " + o.at("at"));
    // The date gives whole days since 1970 and the clock time is added in seconds, all in UTC.
    when = date::sys_days(date::year{m.year} / m.month / m.day) + std::chrono::hours(m.hour) +
           std::chrono::minutes(m.minute) + std::chrono::seconds(m.second);
  }
  const std::string id(qv::platform::ZoneLookup::current().zone_at(lat, lon));
  if (id.empty())
    throw UsageError("no zone data for that place (is " +
                     qv::platform::GridZoneLookup::default_file().string() + " there?)");
  Report r;
  r.text("zone", "Zone", id);
  if (at) r.text("utc", "At", iso(m));
  const std::string when_label = at ? "Offset then" : "Offset now";
  try {
    // A UTC moment has exactly one offset, so no clock change can make this lookup ambiguous.
    auto info = date::locate_zone(id)->get_info(when);
    const long long s = info.offset.count();
    // The sign is printed on its own, so the division works on a positive number: -12600 s gives 3
    // and 30, printed as -03:30.
    const long long a = s < 0 ? -s : s;
    r.integer("offset_s", when_label + " (s)", s);
    r.text("offset", when_label,
           format("%c%02lld:%02lld", s < 0 ? '-' : '+', a / 3600, a / 60 % 60));
    r.text("abbreviation", "Abbreviation", info.abbrev);
  } catch (const std::exception&) {
    // locate_zone throws for an unknown name; the report then has no offset_s, only this text.
    r.text("offset", when_label, "unknown (not in this system's zone rules)");
  }
  return r;
}

}  // namespace qoraa_cli
