// WeatherReadTarget: what the weather read of the device's place reports to the weather pipeline
// above it: its status line while it waits, and the place to fetch the weather for. The pipeline
// implements it and hands itself to GPS::StartLocationService.
//
//   class WeatherDataGO : public ..., public WeatherReadTarget { ... };
//   start_routine(GPS::StartLocationService(*this));
#pragma once

#include <string>

namespace qv {

class WeatherReadTarget {
 public:
  virtual ~WeatherReadTarget() = default;
  // The pipeline's status line.
  virtual void SetDebugMassage(const std::string& text) = 0;
  // Starts a refresh for the place.
  virtual void ApplyWeather(float Lon, float Lat) = 0;
};

}  // namespace qv
