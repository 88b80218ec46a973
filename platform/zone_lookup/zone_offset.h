// The offset from UTC in force in a zone at a moment, from the system's zone rules (tzdata, read
// through Howard Hinnant's date/tz).
//
// What it does: answers, for an IANA zone id and a UTC moment, the offset east of UTC that clocks
// of the zone show then, whether that is the zone's standard time, and the abbreviation tzdata
// gives it. tzdata is followed as it is written, shifts below standard included: Morocco keeps
// +01:00 as standard and goes back to +00:00 during Ramadan, Ireland keeps Irish Standard Time
// (+01:00) and goes back to GMT in winter, so both report `standard == false` at +00:00.
// What it does not do: find the zone of a place (that is ZoneLookup's job) or read the app's zone
// table, whose fixed offset is what the clock applies.
//
//   auto now = zone_offset_at("Africa/Casablanca", sys_seconds{...});  // June: +3600 s, standard
//   if (now) std::cout << utc_offset_text(now->utc_offset) << "\n";    // "+01:00"
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace qv::platform {

struct ZoneOffset {
  std::chrono::seconds utc_offset;  // east of UTC, in force at the moment asked
  bool standard;                    // false during the zone's shift, up or down
  std::string abbreviation;         // as tzdata has it: "IST", "GMT", "+01"
};

// The offset in force in `zone_id` at `moment`; nothing when the system's zone rules do not know
// the zone (or the id is empty). Never throws.
std::optional<ZoneOffset> zone_offset_at(std::string_view zone_id, std::chrono::sys_seconds moment);

// An offset as "+HH:MM" or "-HH:MM" ("+00:00" for UTC, "-03:30", "+05:45"); seconds past the
// minute are dropped.
std::string utc_offset_text(std::chrono::seconds offset);

}  // namespace qv::platform
