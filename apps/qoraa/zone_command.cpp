// qoraa zone: the time zone of a place, from the app's offline zone grid, with the zone's offset
// from UTC now (from the system's zone rules).
#include <date/tz.h>

#include <charconv>
#include <chrono>
#include <cmath>

#include "commands.h"
#include "platform/zone_lookup/zone_lookup.h"

namespace qoraa_cli {
namespace {

double degrees(const Options& o, const std::string& key, double limit) {
  auto it = o.find(key);
  if (it == o.end()) throw UsageError("zone needs --" + key);
  const std::string& text = it->second;
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
      std::fabs(value) > limit)
    throw UsageError("--" + key + " needs degrees between -" + format("%g", limit) + " and " +
                     format("%g", limit) + ", not '" + text + "'");
  return value;
}

}  // namespace

Report zone(const Options& o) {
  for (const auto& [key, value] : o)
    if (key != "lat" && key != "lon" && key != "json") throw UsageError("zone takes no --" + key);
  const double lat = degrees(o, "lat", 90), lon = degrees(o, "lon", 180);
  const std::string id(qv::platform::ZoneLookup::current().zone_at(lat, lon));
  if (id.empty())
    throw UsageError("no zone data for that place (is assets/tz/zone_grid.bin there?)");
  Report r;
  r.text("zone", "Zone", id);
  try {
    auto info = date::locate_zone(id)->get_info(std::chrono::system_clock::now());
    const long long s = info.offset.count();
    const long long a = s < 0 ? -s : s;
    r.integer("offset_s", "Offset now (s)", s);
    r.text("offset", "Offset now",
           format("%c%02lld:%02lld", s < 0 ? '-' : '+', a / 3600, a / 60 % 60));
    r.text("abbreviation", "Abbreviation", info.abbrev);
  } catch (const std::exception&) {
    r.text("offset", "Offset now", "unknown (not in this system's zone rules)");
  }
  return r;
}

}  // namespace qoraa_cli
