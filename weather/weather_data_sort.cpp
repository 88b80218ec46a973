/*
 * Orders records by time alone through one comparison, which Sort() turns into the less-than test
 * that std::stable_sort needs.
 */
#include "weather/weather_data_sort.h"

#include <algorithm>

namespace qv {

int WeatherDataSort::Compare(const AllWeatherData& a, const AllWeatherData& b) {
  if (a.julianWeatherTime < b.julianWeatherTime) return -1;
  if (a.julianWeatherTime > b.julianWeatherTime) return 1;
  return 0;
}

void WeatherDataSort::Sort(std::vector<AllWeatherData>& list) {
  // Compare(a, b) <= 0 would break the strict ordering std::stable_sort requires.
  std::stable_sort(list.begin(), list.end(), [](const AllWeatherData& a, const AllWeatherData& b) {
    return Compare(a, b) < 0;
  });
}

}  // namespace qv
