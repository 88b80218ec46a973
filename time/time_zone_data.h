// TimeZoneData: one row of the zone table.
#pragma once

#include <string>

namespace qv {

struct TimeZoneData {
  std::string name;      // the zone id
  float offset = 0;      // seconds east of UTC, standard time
  float offset_dst = 0;  // seconds, carried only
};

}  // namespace qv
