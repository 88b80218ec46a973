// SunTime: the sunrise and sunset the current-weather document gives for its place, as the
// service writes them ("2025-04-14T02:34:11", universal time); empty for forecast entries.
//
//   SunTime s = WeatherData::SunTime_t(WetherTypeDisplay::Current, 0);
#pragma once

#include <string>

namespace qv {

struct SunTime {
  std::string Rise;
  std::string Set;
};

}  // namespace qv
