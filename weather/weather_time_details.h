// WeatherTimeDetails: the calendar fields of one of the service's timestamps (universal time),
// as WeatherData::ExtractDateDetails splits "2024-03-05T12:00:00"; the seconds are not kept.
//
//   WeatherTimeDetails t = WeatherData::ExtractDateDetails("2024-03-05T12:00:00");   // t.hour 12
#pragma once

#include <cstdint>

namespace qv {

struct WeatherTimeDetails {
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;
  int32_t hour = 0;
  int32_t minute = 0;
};

}  // namespace qv
