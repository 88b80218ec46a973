// WeatherDataGO: the weather view's component. It decides when a new forecast is fetched, runs
// the fetch, keeps the weather time line (AllForecastDataList: the current weather and the
// forecast entries, ascending by Julian Day) that the temperature bars read every frame, and
// stores it in the cache "WeatherData.sdat" from which the next start shows it.
//
// When enabled (the weather view switched on, or the reload button), the refresh check: the cache
// is shown when a download ever completed; with no internet the toast "Network Error: No
// Internet" ends it; a time line younger than 2400 s ends it; without the service's address and
// key (WeatherServiceConfig) it ends with one log line and the toast "No Weather Service Is Set
// Up", and nothing is sent; otherwise the location read (GPS) is started,
// which calls ApplyWeather with the place.
// The refresh (ApplyWeather): a 15 s watchdog starts; the download (WeatherAPI) runs on the
// thread pool, polled every 0.3 s up to 45 times (a failure or no answer: the toast "Network
// Error: Failed Downlading Weather Data", the cache stays); the gathering of the records
// (WeatherData, sorted by WeatherDataSort) runs on the pool too, polled every 0.3 s up to 11
// times; a complete time line of NumberOfForcasts + 1 records is saved with the moment of the
// refresh (AppData::Last_Time_Weth_Data_Colcted, saved with it), and the watchdog stopped. A
// watchdog that runs out shows "Unexpected Error Try again" and switches the weather view off.
// The status line DebugMassage follows every step.
//
// Threads: the tasks publish through atomic flags (release) that the main thread polls
// (acquire). The gathering builds its time line privately; the main thread takes it over whole
// (TakeGathered(), every frame and in the refresh), so the bars never see a list being built.
// Only the main thread touches the settings, the input gates and the texts. A refresh waits for
// the tasks of an earlier one to end before it starts its own, so two never share the documents.
//
// Scene set-up: on the weather view's root (inactive until the view is switched on), with the
// texts of the panel (CountryCityName, MinTemp_T, MaxTemp_T, CurrentTemp, Humidity, WeatherDec),
// the icon's material WeathreIcon and the LoadingSymbol (turned by its Zrotation while a refresh
// runs, and on until it is back under 20°).
//
//   auto* go = root->add_component<WeatherDataGO>();
//   go->CurrentTemp = TextMeshSink::Add(*temp_object);
//   root->set_active(true);                       // the refresh check
//   std::string status = WeatherDataGO::DebugMassage.get();
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "location/weather_read_target.h"
#include "ui/text/text_sink.h"
#include "weather/all_weather_data.h"
#include "weather/sprites_weather.h"
#include "weather/status_line.h"

namespace pugi {
class xml_document;
}

namespace qv {

class WeatherDataGO : public engine::Cloneable<WeatherDataGO>, public WeatherReadTarget {
 public:
  static constexpr double kRefreshAge = 2400;  // seconds a time line stays fresh
  static constexpr double kPoll = 0.3;         // seconds between two polls of a task
  static constexpr int kDownloadPolls = 45;
  static constexpr int kGatheringWaits = 10;
  static constexpr double kWatchdog = 15;

  static inline WeatherDataGO* Instance = nullptr;
  static inline std::vector<AllWeatherData> AllForecastDataList;
  static inline std::string City;
  static inline std::string Country;
  static inline float MaxTemp = 0;
  static inline float MinTemp = 0;
  // The forecast's structure, from ReturnNodNum.
  static inline int32_t NumberOfForcasts = 0;
  static inline int32_t NumberOfTimeElemnts = 0;
  static inline std::vector<std::string> Names;
  static inline bool ISDownloading = false;
  static inline std::atomic<bool> Gathring_Sorting_WeatherData{false};
  static inline bool NetNotReachabe = false;
  static inline std::shared_ptr<SpritesWeather> spritesWeather;
  static inline std::map<std::string, std::string> Weatherarabic;
  static inline engine::RoutineHandle DammageControl{};
  static inline StatusLine DebugMassage;

  TextSink* CountryCityName = nullptr;
  TextSink* MinTemp_T = nullptr;
  TextSink* MaxTemp_T = nullptr;
  TextSink* CurrentTemp = nullptr;
  TextSink* Humidity = nullptr;
  TextSink* WeatherDec = nullptr;
  std::shared_ptr<engine::Material> WeathreIcon;
  engine::Object* LoadingSymbol = nullptr;

  // The time line before any data: an all-zero record and one at the largest double.
  static std::vector<AllWeatherData> Placeholder();

  // The forecast's structure: the entries' count and the names of the first entry's children.
  // Throws std::runtime_error when the document has no forecast entry.
  static void ReturnNodNum(const pugi::xml_document& document);
  // The position of the child `name` in a forecast entry; 0 when the first entry has none.
  static int32_t GetIndex4WeatherVal(const std::string& name);

  // The cache into the time line; unless Ignore, the place label, the forecast's extremes (when
  // the cache had records) and the bars' labels shown.
  static void LoadDataAndApply(bool Ignore);
  // The Arabic of a description of the service, shaped; the English when there is none.
  static std::string GetArabicWeatherDescriptions(const std::string& eng_desc);
  // Moves a finished gathering's time line, place and extremes into the shared state (main
  // thread); does nothing while there is none.
  static void TakeGathered();

  // WeatherReadTarget, for the location read.
  void SetDebugMassage(const std::string& text) override { DebugMassage.set(text); }
  void ApplyWeather(float Lon, float Lat) override;

  // The refresh check (what enabling the component runs; the reload button runs it too).
  void RefreshCheck();

 protected:
  void awake() override;
  void on_enable() override;
  void on_disable() override;
  void update() override;
  void on_destroy() override;
  void remap(const engine::CloneMap& map) override;

 private:
  struct Gathered {
    std::vector<AllWeatherData> list;
    std::string City, Country;
    float MaxTemp = 0, MinTemp = 0;
  };
  engine::Routine Refresh(float Lon, float Lat);
  engine::Routine Watchdog();
  static void Gather(double now_jd);
  static void ShowPlace();
  static void ShowExtremes();
  void TurnLoadingSymbol();

  engine::RoutineHandle refresh_{};
  static inline std::mutex gathered_mutex_;
  static inline std::optional<Gathered> gathered_;

  friend class WeatherState;
};

}  // namespace qv
