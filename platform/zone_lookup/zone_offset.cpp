#include "platform/zone_lookup/zone_offset.h"

#include <date/tz.h>

#include <cstdio>
#include <exception>

namespace qv::platform {

std::optional<ZoneOffset> zone_offset_at(std::string_view zone_id,
                                         std::chrono::sys_seconds moment) {
  if (zone_id.empty()) return std::nullopt;
  try {
    const date::time_zone* zone = date::locate_zone(std::string(zone_id));
    const date::sys_info info = zone->get_info(moment);
    // Compiled zone files keep only a daylight flag, which date/tz turns into a save of 0 or
    // 1 minute: a zero save is standard time, whichever way the zone's shift goes.
    return ZoneOffset{info.offset, info.save == std::chrono::minutes{0}, info.abbrev};
  } catch (const std::exception&) {
    // An id the system's rules lack, or rules that cannot be read.
    return std::nullopt;
  }
}

std::string utc_offset_text(std::chrono::seconds offset) {
  const long long s = offset.count(), a = s < 0 ? -s : s;
  char text[32];
  std::snprintf(text, sizeof text, "%c%02lld:%02lld", s < 0 ? '-' : '+', a / 3600, a / 60 % 60);
  return text;
}

}  // namespace qv::platform
