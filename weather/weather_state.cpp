/*
 * Restores the starting values by plain assignment, field by field, after the location and service
 * classes have run their own Reset(). A static field added to the classes assigned here keeps its
 * value across a reset until it gets a line too.
 */
#include "weather/weather_state.h"

#include "location/location_state.h"
#include "weather/temprature_bars.h"
#include "weather/weather_api.h"
#include "weather/weather_data.h"
#include "weather/weather_data_go.h"

namespace qv {

void WeatherState::Reset() {
  LocationState::Reset();
  WeatherAPI::Reset();
  WeatherData::Wtd = WetherTypeDisplay::Forecast;

  WeatherDataGO::Instance = nullptr;
  WeatherDataGO::AllForecastDataList = WeatherDataGO::Placeholder();
  WeatherDataGO::City.clear();
  WeatherDataGO::Country.clear();
  WeatherDataGO::MaxTemp = WeatherDataGO::MinTemp = 0;
  WeatherDataGO::NumberOfForcasts = WeatherDataGO::NumberOfTimeElemnts = 0;
  WeatherDataGO::Names.clear();
  WeatherDataGO::ISDownloading = false;
  WeatherDataGO::Gathring_Sorting_WeatherData = false;
  WeatherDataGO::NetNotReachabe = false;
  WeatherDataGO::spritesWeather.reset();
  WeatherDataGO::Weatherarabic.clear();
  WeatherDataGO::DammageControl = {};
  WeatherDataGO::DebugMassage.set("");
  {
    // gathered_ is cleared under its mutex, since a background task may still be running; the
    // inner block releases the lock before the remaining fields are set.
    std::lock_guard lock(WeatherDataGO::gathered_mutex_);
    WeatherDataGO::gathered_.reset();
  }

  TempratureBars::Fix = 0;
  TempratureBars::StartLerping = false;
  TempratureBars::d = 1;
  TempratureBars::CurrentTemp = 0;
  TempratureBars::CurrentWeatherDis.clear();
  TempratureBars::CurrentWearherValue = 0;
}

}  // namespace qv
