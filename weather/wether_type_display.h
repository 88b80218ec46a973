// WetherTypeDisplay: which of the service's two documents a weather reader reads, the forecast
// (one entry every three hours) or the current weather.
//
//   WeatherData reader(WetherTypeDisplay::Current, 0);
#pragma once

#include <cstdint>

namespace qv {

enum class WetherTypeDisplay : int32_t { Forecast = 0, Current = 1 };

}  // namespace qv
