// GPS: the two reads of the device's place from the location service (platform::LocationService).
// Neither asks a service that reads the device anything before the user has granted the location
// permission (a place the user configured needs none): a read started while the question is open
// waits for the answer, and a denial ends it with nothing read and nothing said (the denial's own
// answer stops the reads as well).
//
// StartFreeLocationService, the locate-me read: starts the service unless it runs, waits up to
// 20 × 0.1 s while it initialises, and only when it then runs with a fix moves the pin there:
// `Lat`, `Lon` and `position` are saved, the zone of the place is refreshed, "Location Updated" is
// shown and location access is taken as granted. A service still initialising after the 20 waits
// ends with "Location Service Timed Out"; one that failed, stopped or has no fix ends with
// "Location Service Failed" (or, when the start was refused because the user switched location
// off, with the plea to switch it on), and nothing else changes.
// StartLocationService(target), the weather read: the same for the weather pipeline, waiting up
// to 20 × 1 s with status lines; the fix goes into `Lat`, `Lon` (not saved, the pin stays) and to
// target.ApplyWeather. With the device location switched off it applies the stored place when a
// weather download ever completed, and does nothing otherwise.
//
//   ButtonSwitches::StartFreeLocationService_C = start_routine(GPS::StartFreeLocationService());
#pragma once

#include "engine/core/routine.h"

namespace qv {

class WeatherReadTarget;

class GPS {
 public:
  // The last fix read from the device, degrees.
  static inline float Latitude = 0;
  static inline float Longitude = 0;

  static engine::Routine StartFreeLocationService();
  static engine::Routine StartLocationService(WeatherReadTarget& target);

  // The waits of each read and their length, seconds.
  static constexpr int kWaits = 20;
  static constexpr double kLocateMeWait = 0.1;
  static constexpr double kWeatherWait = 1;

  static void Reset();
};

}  // namespace qv
