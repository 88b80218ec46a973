// The weather service's replies as the download and the gathering read them: any bytes as the
// current-weather and the forecast document, through the whole-document check, the forecast's
// structure and every record.
//
// Input: the current-weather document up to the first NUL byte, the forecast document after it
// (no NUL: the same bytes for both).
//
// Besides not crashing: a read that succeeds gives the current record and one record for each
// forecast entry, every temperature and time a finite number, sorted ascending.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "platform/http/fake_http_client.h"
#include "weather/weather_api.h"
#include "weather/weather_data.h"
#include "weather/weather_data_go.h"
#include "weather/weather_data_sort.h"

using namespace qv;

namespace {

platform::FakeHttpClient& http() {
  static platform::FakeHttpClient* fake = [] {
    auto* f = new platform::FakeHttpClient;
    platform::HttpClient::install(f);
    engine::Log::set_sink([](engine::Log::Level, std::string_view) {});
    return f;
  }();
  return *fake;
}

// The records of both documents, as the gathering makes them; throws what the reader throws.
std::vector<AllWeatherData> gather() {
  std::vector<AllWeatherData> list;
  WeatherData current(WetherTypeDisplay::Current, 0);
  current.CheckWeather();
  list.push_back({current.Weather, current.Tempreture, current.WeatherValue,
                  current.WeatherHumidity, 2460780.0});
  for (int32_t i = 0; i < WeatherDataGO::NumberOfForcasts; ++i)
    list.push_back(WeatherData(WetherTypeDisplay::Forecast, i).allWeatherData());
  WeatherDataSort::Sort(list);
  return list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  const void* nul = std::memchr(data, 0, size);
  const size_t cut = nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - data) : size;
  const std::string current(text, cut);
  const std::string forecast = nul ? std::string(text + cut + 1, size - cut - 1) : current;
  http().reply("/current", 200, current);
  http().reply("/forecast", 200, forecast);

  try {
    WeatherAPI::CurrentW_xmlDocument = WeatherAPI::GetXML("http://127.0.0.1/current");
    WeatherAPI::Fcast_xmlDocument = WeatherAPI::GetXML("http://127.0.0.1/forecast");
    WeatherDataGO::ReturnNodNum(*WeatherAPI::Fcast_xmlDocument);
  } catch (const std::exception&) {
    return 0;  // a failed download
  }
  std::vector<AllWeatherData> list;
  try {
    list = gather();
  } catch (const std::exception&) {
    return 0;  // a gathering that publishes nothing
  }
  if (list.size() != static_cast<size_t>(WeatherDataGO::NumberOfForcasts) + 1) std::abort();
  for (size_t i = 0; i < list.size(); ++i) {
    if (!std::isfinite(list[i].Tempreture) || !std::isfinite(list[i].julianWeatherTime))
      std::abort();
    if (i > 0 && list[i - 1].julianWeatherTime > list[i].julianWeatherTime) std::abort();
  }
  return 0;
}
