// WeatherDataSort: the order of the weather time line, ascending Julian Day. A record whose time
// is exactly 0 (the all-zero record) compares equal to every record. Because such an order is
// not a strict weak one, Sort() is a stable insertion sort, which stays within the list whatever
// the comparison says (std::sort may not); the time line has some forty records.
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
