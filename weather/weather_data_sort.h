// WeatherDataSort: the order of the weather time line, ascending Julian Day. Records of the same
// time keep the order they came in (a stable sort), and a time of 0 (the all-zero record) is
// simply the earliest time, so the order is a true ordering whatever the list holds.
// What it does not do: drop, merge or check records.
//
//   WeatherDataSort::Sort(list);          // the current weather falls among the first entries
//   int c = WeatherDataSort::Compare(a, b);   // -1, 0, 1
#pragma once

#include <vector>

#include "weather/all_weather_data.h"

namespace qv {

class WeatherDataSort {
 public:
  static int Compare(const AllWeatherData& a, const AllWeatherData& b);
  static void Sort(std::vector<AllWeatherData>& list);
};

}  // namespace qv
