// AllWeatherData: one point of the weather time line, the record the forecast reader makes of an
// entry, the pipeline keeps in its sorted list and the cache file stores block by block.
//
// What it holds: the service's English description, the temperature in degrees Celsius, the
// service's condition code (200..804), the relative humidity in percent and the Julian Day
// (universal time) the record stands for. What it does not do: anything; it is a value.
//
//   AllWeatherData now{"clear sky", 31.07f, 800, 14, 2460780.0};
//   bool later = next.julianWeatherTime > now.julianWeatherTime;
#pragma once

#include <cstdint>
#include <string>

namespace qv {

struct AllWeatherData {
  std::string WeatherDescribtion;
  float Tempreture = 0;
  int32_t WeatherValue = 0;
  int32_t WeatherHumidity = 0;
  double julianWeatherTime = 0;

  bool operator==(const AllWeatherData&) const = default;
};

}  // namespace qv
