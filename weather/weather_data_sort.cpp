#include "weather/weather_data_sort.h"

#include <utility>

namespace qv {

int WeatherDataSort::Compare(const AllWeatherData& a, const AllWeatherData& b) {
  if (a.julianWeatherTime == 0 || b.julianWeatherTime == 0) return 0;
  if (a.julianWeatherTime < b.julianWeatherTime) return -1;
  if (a.julianWeatherTime > b.julianWeatherTime) return 1;
  return 0;
}

void WeatherDataSort::Sort(std::vector<AllWeatherData>& list) {
  for (size_t i = 1; i < list.size(); ++i) {
    AllWeatherData moving = std::move(list[i]);
    size_t j = i;
    for (; j > 0 && Compare(moving, list[j - 1]) < 0; --j)
      list[j] = std::move(list[j - 1]);
    list[j] = std::move(moving);
  }
}

}  // namespace qv
