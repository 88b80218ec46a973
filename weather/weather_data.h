// WeatherData: one reader of one record of the service's XML documents (the client's
// CurrentW_xmlDocument and Fcast_xmlDocument): the current weather, or forecast entry i.
//
// What it reads, by XPath from the document root every time (an expression that starts with
// "//" searches the whole document also when applied to an element selected first):
//   current:  city "name" of //city; country text of //country; temperature "value" of
//             //temperature; condition "number" and description "value" of //weather; humidity
//             "value" of //humidity; sunrise and sunset "rise", "set" of //sun.
//   forecast: entry i is the i-th child of //forecast, and its quantities are the children at the
//             positions found in the first entry (WeatherDataGO::GetIndex4WeatherVal): "value" of
//             temperature and humidity, "number" and "name" of symbol, "from" and "to" of the
//             entry; city and country are the document's first name and country texts.
// Decimals are read with "." whatever the locale; a missing element or attribute, a value that
// is not a finite number or an integer, a missing document or entry throws std::runtime_error:
// the calling task ends without a result. Nothing is logged here.
// What it does not do: download (WeatherAPI), analyse the structure (WeatherDataGO), keep
// anything between readers except the kind of the last one made (`Wtd`, which every read uses:
// readers are used one after another, on one task).
//
//   WeatherData now(WetherTypeDisplay::Current, 0);
//   now.CheckWeather();                       // now.Tempreture, now.Cityname, ...
//   AllWeatherData slot = WeatherData(WetherTypeDisplay::Forecast, 3).allWeatherData();
#pragma once

#include <cstdint>
#include <string>

#include "weather/all_weather_data.h"
#include "weather/sun_time.h"
#include "weather/weather_time_details.h"
#include "weather/wether_type_display.h"

namespace qv {

class WeatherData {
 public:
  std::string Cityname;
  std::string Country;
  std::string Weather;
  float Tempreture = 0;
  int32_t WeatherValue = 0;
  int32_t WeatherHumidity = 0;
  int32_t ForecastIndex = 0;
  std::string ForecastTimeFrom;
  std::string ForecastTimeTo;
  SunTime sunTime;

  // The kind of the reader made last.
  static inline WetherTypeDisplay Wtd = WetherTypeDisplay::Forecast;

  WeatherData(WetherTypeDisplay kind, int32_t ForecastIndex);

  // Fills the fields for the shared kind and this reader's entry.
  void CheckWeather();
  // The forecast entry's record, stamped with the middle of its span: the Julian Day of each end
  // (its second taken as 1) averaged.
  AllWeatherData allWeatherData();

  // "2024-03-05T12:00:00" → 2024, 3, 5, 12, 0; ":", "-" and "T" separate the fields, the
  // seconds are dropped. Throws when a field is empty or not an integer.
  static WeatherTimeDetails ExtractDateDetails(const std::string& text);

  // The field readers; an unknown kind gives "" and 0.
  static std::string CityName(WetherTypeDisplay kind, int32_t index);
  static std::string CountryName(WetherTypeDisplay kind, int32_t index);
  static float GetTemp(WetherTypeDisplay kind, int32_t index);
  static int32_t GetWeatherValue(WetherTypeDisplay kind, int32_t index);
  static int32_t GetWeatherHumidity(WetherTypeDisplay kind, int32_t index);
  static std::string GetWeather(WetherTypeDisplay kind, int32_t index);
  static SunTime SunTime_t(WetherTypeDisplay kind, int32_t index);
  static std::string ForcastTimeFrom(int32_t index);
  static std::string ForcastTimeTo(int32_t index);
};

}  // namespace qv
