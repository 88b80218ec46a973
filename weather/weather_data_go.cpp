#include "weather/weather_data_go.h"

#include <pugixml.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/clone_map.h"
#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "location/gps.h"
#include "map/camer_resize.h"
#include "map/zrotation.h"
#include "platform/network/reachability.h"
#include "platform/thread_pool/thread_pool.h"
#include "shell/app_data.h"
#include "shell/app_settings.h"
#include "shell/button_switches.h"
#include "shell/commons.h"
#include "ui/text/arabic_text.h"
#include "weather/temprature_bars.h"
#include "weather/weather_api.h"
#include "weather/weather_data.h"
#include "weather/weather_data_save.h"
#include "weather/weather_data_sort.h"

namespace qv {
namespace {

constexpr const char* kNoInternet = "Network Error: No Internet";
constexpr const char* kFailed = "Network Error: Failed Downlading Weather Data";
constexpr const char* kUnexpected = "Unexpected Error Try again";
// No weather service is set on this machine: nothing can be fetched, whatever the network.
constexpr const char* kNoService = "No Weather Service Is Set Up";

// Real time, seconds since 1970-01-01 00:00 UTC, on the device clock.
double seconds_since_epoch() {
  static const engine::DateTime epoch(1970, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc);
  return (engine::DateTime::utc_now() - epoch).total_seconds();
}

// A temperature as a whole number ("0" format: halves away from zero).
std::string whole(float v) {
  return std::to_string(static_cast<long long>(std::round(static_cast<double>(v))));
}

// The i-th child node, or none.
pugi::xml_node child_at(const pugi::xml_node& parent, int32_t index) {
  int32_t i = 0;
  for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling(), ++i)
    if (i == index) return n;
  return {};
}

}  // namespace

std::vector<AllWeatherData> WeatherDataGO::Placeholder() {
  AllWeatherData last;
  last.julianWeatherTime = std::numeric_limits<double>::max();
  return {AllWeatherData{}, last};
}

void WeatherDataGO::ReturnNodNum(const pugi::xml_document& document) {
  Names.clear();
  const pugi::xml_node forecast = document.select_node("//forecast").node();
  if (!forecast) throw std::runtime_error("the forecast has no forecast element");
  const pugi::xml_node first = forecast.first_child();
  if (!first) throw std::runtime_error("the forecast has no entry");
  const auto elements = static_cast<int32_t>(first.select_nodes("descendant::*").size());
  const auto all = static_cast<int32_t>(forecast.select_nodes("descendant::*").size());
  std::vector<std::string> names;
  for (int32_t i = 0; i < elements; ++i) {
    const pugi::xml_node child = child_at(first, i);
    if (!child) throw std::runtime_error("the forecast's first entry has nested elements");
    names.emplace_back(child.name());
  }
  NumberOfTimeElemnts = elements;
  // Every entry counts itself and its children: 40 entries of 11 give 480 / 12.
  NumberOfForcasts = all / (elements + 1);
  Names = std::move(names);
}

int32_t WeatherDataGO::GetIndex4WeatherVal(const std::string& name) {
  for (int32_t i = 0; i < NumberOfTimeElemnts && i < static_cast<int32_t>(Names.size()); ++i)
    if (Names[i] == name) return i;
  return 0;
}

void WeatherDataGO::awake() {
  AllForecastDataList = Placeholder();
}

void WeatherDataGO::on_enable() {
  RefreshCheck();
}

void WeatherDataGO::on_disable() {
  // Leaving the view stops the refresh's routines; the tasks end on their own, but nothing
  // would clear the buttons' gate or the spinner after them.
  if (ISDownloading) {
    WeatherAPI::Abandon();
    ISDownloading = false;
    Commons::DontDisturb = false;
  }
}

void WeatherDataGO::on_destroy() {
  if (Instance == this) Instance = nullptr;
}

void WeatherDataGO::remap(const engine::CloneMap& map) {
  CountryCityName = map.map(CountryCityName);
  MinTemp_T = map.map(MinTemp_T);
  MaxTemp_T = map.map(MaxTemp_T);
  CurrentTemp = map.map(CurrentTemp);
  Humidity = map.map(Humidity);
  WeatherDec = map.map(WeatherDec);
  LoadingSymbol = map.map(LoadingSymbol);
}

void WeatherDataGO::RefreshCheck() {
  Instance = this;
  NetNotReachabe = !platform::Reachability::current().internet_reachable();
  const double now = seconds_since_epoch();
  const double last = AppData::Last_Time_Weth_Data_Colcted;
  if (last != 0) LoadDataAndApply(false);
  if (NetNotReachabe) {
    ISDownloading = false;
    AppSettings::ShowToast(kNoInternet);
    return;
  }
  if (now - last < kRefreshAge) return;
  if (!WeatherAPI::ReadServiceOnce()) {
    AppSettings::ShowToast(kNoService);
    return;
  }
  ISDownloading = true;
  start_routine(GPS::StartLocationService(*this));
}

void WeatherDataGO::ApplyWeather(float Lon, float Lat) {
  // A refresh asked for again (the reload button, the view switched on twice) replaces the one
  // running, with its watchdog, so no stale watchdog reports on the new one.
  if (routine_running(refresh_)) {
    stop_routine(refresh_);
    stop_routine(DammageControl);
  }
  refresh_ = start_routine(Refresh(Lon, Lat));
}

engine::Routine WeatherDataGO::Refresh(float lon, float lat) {
  DammageControl = start_routine(Watchdog());
  // The tasks of an earlier refresh write the documents and the structure this one reads.
  if (WeatherAPI::RunningTasks() > 0)
    co_await engine::until([] { return WeatherAPI::RunningTasks() == 0; });
  WeatherAPI::IsEveryThingDownloaded = false;
  WeatherAPI::FailedToDownload = false;
  WeatherAPI::count = 0;
  Gathring_Sorting_WeatherData = false;
  {
    std::lock_guard lock(gathered_mutex_);
    gathered_.reset();
  }
  WeatherAPI client(lon, lat);

  int budget = kDownloadPolls;
  while (!WeatherAPI::IsEveryThingDownloaded.load(std::memory_order_acquire)) {
    co_await engine::seconds(kPoll);
    --budget;
    DebugMassage.set("Still downloading " + std::to_string(budget));
    if (WeatherAPI::FailedToDownload.load(std::memory_order_acquire) || budget <= 0) {
      WeatherAPI::Abandon();  // a reply still on its way is dropped
      DebugMassage.set("Failed To Download ");
      Commons::DontDisturb = false;
      ISDownloading = false;
      AppSettings::ShowToast(kFailed);
      stop_routine(DammageControl);
      co_return;
    }
  }
  const double now_jd = Commons::NowUTC_JulDay();
  auto mark = std::make_shared<WeatherAPI::TaskMark>();
  platform::ThreadPool::current().submit([mark, now_jd] { Gather(now_jd); });
  mark.reset();
  int waits = kGatheringWaits;
  while (!Gathring_Sorting_WeatherData.load(std::memory_order_acquire)) {
    --waits;
    co_await engine::seconds(kPoll);
    DebugMassage.set("Waiting for Gathring Sorting Weather Data ");
    if (waits < 0) {
      Commons::DontDisturb = false;
      ISDownloading = false;
      co_return;  // the watchdog reports
    }
  }
  TakeGathered();
  DebugMassage.set("Done Gathring Sorting WeatherData");
  ShowPlace();
  ShowExtremes();
  if (static_cast<int64_t>(AllForecastDataList.size()) != int64_t{NumberOfForcasts} + 1)
    co_return;  // nothing stored; the watchdog reports

  // The cache and the moment of the refresh change together: a cache that could not be written
  // leaves the old moment, so the next start fetches again instead of trusting an old file.
  const WeatherDataSave::Contents contents{City, Country, MaxTemp, MinTemp, AllForecastDataList};
  if (WeatherDataSave::SaveData(contents)) {
    // The cache's fallback reader reads this many records of the file just written.
    AppData::WeatherDataElements = NumberOfForcasts + 1;
    AppData::Last_Time_Weth_Data_Colcted = seconds_since_epoch();
    AppData::SaveData();
  }
  Commons::DontDisturb = false;
  ISDownloading = false;
  stop_routine(DammageControl);
}

engine::Routine WeatherDataGO::Watchdog() {
  co_await engine::seconds(kWatchdog);
  Commons::DontDisturb = false;
  DebugMassage.set(kUnexpected);
  AppSettings::ShowToast(kUnexpected);
  engine::Log::info(kUnexpected);
  // The weather switch back to the plain view (last: it deactivates this component's object).
  ButtonSwitches::ShowWeatherFactor = 1;
  if (CamerResize::Instance) CamerResize::Instance->resetAfterWeathewr();
}

void WeatherDataGO::Gather(double now_jd) {
  DebugMassage.set("Gathring and sorting thread started");
  Gathered g;
  try {
    WeatherData current(WetherTypeDisplay::Current, 0);
    current.CheckWeather();
    g.list.push_back({current.Weather, current.Tempreture, current.WeatherValue,
                      current.WeatherHumidity, now_jd});
    for (int32_t i = 0; i < NumberOfForcasts; ++i) {
      AllWeatherData entry = WeatherData(WetherTypeDisplay::Forecast, i).allWeatherData();
      if (i == 0) g.MaxTemp = g.MinTemp = entry.Tempreture;
      g.MaxTemp = std::max(g.MaxTemp, entry.Tempreture);
      g.MinTemp = std::min(g.MinTemp, entry.Tempreture);
      g.list.push_back(std::move(entry));
    }
    WeatherDataSort::Sort(g.list);
    g.City = current.Cityname;
    g.Country = current.Country;
  } catch (const std::exception& e) {
    engine::Log::info(std::string("The weather could not be read: ") + e.what());
    return;
  }
  {
    std::lock_guard lock(gathered_mutex_);
    gathered_ = std::move(g);
  }
  DebugMassage.set("Gathring and sorting is done inside the Thread");
  Gathring_Sorting_WeatherData.store(true, std::memory_order_release);
}

void WeatherDataGO::TakeGathered() {
  std::optional<Gathered> g;
  {
    std::lock_guard lock(gathered_mutex_);
    g.swap(gathered_);
  }
  if (!g) return;
  AllForecastDataList = std::move(g->list);
  City = std::move(g->City);
  Country = std::move(g->Country);
  MaxTemp = g->MaxTemp;
  MinTemp = g->MinTemp;
  TempratureBars::StartLerping = true;
}

void WeatherDataGO::ShowPlace() {
  if (Instance && Instance->CountryCityName)
    // No place known yet (no download, no cache) shows nothing rather than a lone comma.
    Instance->CountryCityName->set_text(City.empty() && Country.empty() ? ""
                                                                        : City + "," + Country);
}

void WeatherDataGO::ShowExtremes() {
  if (!Instance) return;
  if (Instance->MinTemp_T) Instance->MinTemp_T->set_text(whole(MinTemp));
  if (Instance->MaxTemp_T) Instance->MaxTemp_T->set_text(whole(MaxTemp));
}

void WeatherDataGO::LoadDataAndApply(bool Ignore) {
  if (!spritesWeather) spritesWeather = SpritesWeather::Load("weatherIcons");
  WeatherDataSave::Contents loaded = WeatherDataSave::LoadData();
  if (loaded.header) {
    City = std::move(loaded.City);
    Country = std::move(loaded.Country);
    MaxTemp = loaded.MaxTemp;
    MinTemp = loaded.MinTemp;
  }
  // Nothing read shows as no data, the same as before any download.
  const bool data = !loaded.list.empty();
  AllForecastDataList = data ? std::move(loaded.list) : Placeholder();
  if (Ignore) return;
  ShowPlace();
  // The panel's extremes as the download that made the cache showed them.
  if (data) ShowExtremes();
  TempratureBars::StartLerping = true;
}

std::string WeatherDataGO::GetArabicWeatherDescriptions(const std::string& eng_desc) {
  if (Weatherarabic.empty()) {
    if (auto text = engine::Resources::load<engine::TextAsset>("weather description ar")) {
      std::vector<std::string> pieces;
      std::string piece;
      for (char c : text->text() + "\n") {
        if (c == ',' || c == '\n' || c == '\r') {
          if (!piece.empty()) pieces.push_back(std::move(piece));
          piece.clear();
        } else {
          piece += c;
        }
      }
      for (size_t i = 0; i + 1 < pieces.size(); i += 2)
        Weatherarabic[pieces[i]] = ArabicText::arabn(pieces[i + 1]);
    }
  }
  auto it = Weatherarabic.find(eng_desc);
  return it == Weatherarabic.end() ? eng_desc : it->second;
}

void WeatherDataGO::update() {
  if (Gathring_Sorting_WeatherData.load(std::memory_order_acquire)) TakeGathered();
  TurnLoadingSymbol();
}

void WeatherDataGO::TurnLoadingSymbol() {
  if (!LoadingSymbol) return;
  auto* spin = LoadingSymbol->get_component<Zrotation>();
  if (!spin) return;
  const double z = Commons::Repeat(LoadingSymbol->transform().local_euler_angles().z, 360.0);
  spin->set_enabled(ISDownloading || z >= 20);
}

}  // namespace qv
