// The refresh rules on a fake clock, with the fake HTTP client, thread pool, reachability and
// location service: a fresh cache is shown and nothing is sent, a stale one is fetched again and
// replaced, no internet or no service key sends nothing and says so, a server that never answers
// or a forecast that cannot be read runs into the download's limit or the watchdog, and leaving
// the view mid-download frees the buttons.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "map/camer_resize.h"
#include "shell/button_switches.h"
#include "shell/commons.h"
#include "tests/ui/text/fake_text_sink.h"
#include "tests/weather/weather_fixture.h"
#include "weather/weather_data_go.h"
#include "weather/weather_data_save.h"
#include "weather/weather_data_sort.h"

namespace qv::test {
namespace {

using engine::Object;

constexpr const char* kFailed = "toast: Network Error: Failed Downlading Weather Data";

// `n` old records an hour apart, from a day before the clock's day.
std::vector<AllWeatherData> old_records(int n) {
  std::vector<AllWeatherData> out;
  for (int i = 0; i < n; ++i)
    out.push_back({"clear sky", 10.0f + i, 800, 50, 2460779.5 - 1 + i / 24.0});
  return out;
}

class WeatherPipelineTest : public WeatherTest {
 protected:
  WeatherPipelineTest() {
    engine::Application::set_screen(1080, 2160);
    Object* camera = Object::create("Main Camera");
    camera->set_tag("MainCamera");
    camera->transform().set_position({0, 2.8f, -10});
    camera->add_component<engine::Camera>();
    framing = camera->add_component<CamerResize>();
    // The weather view as the scene makes it: inactive, the pipeline on its root.
    root = Object::create("Weather View");
    root->set_active(false);
    go = root->add_component<WeatherDataGO>();
    go->CountryCityName = text("Place");
    go->MinTemp_T = text("Lowest");
    go->MaxTemp_T = text("Highest");
    framing->WeatherController = root;
    frame();  // the framing starts, and hides the view
  }
  TextSink* text(const char* name) { return FakeTextSink::Make(*Object::create(name, root)); }

  // What the weather button does.
  void switch_on() {
    ButtonSwitches::ShowWeatherFactor = 0;
    framing->showWeatherBars(true);
  }
  // A cache written `minutes` ago.
  void cache_from(double minutes, int records = 41) {
    ASSERT_TRUE(WeatherDataSave::SaveData({"Old Town", "XX", 33, 10, old_records(records)}));
    AppData::Last_Time_Weth_Data_Colcted = unix_now() - minutes * 60;
    AppData::WeatherDataElements = records;
    ASSERT_TRUE(AppData::SaveData());
  }
  // `seconds` of frames of 1/16 s (a step the clocks add up exactly), so a wait of 0.3 s lasts
  // five frames, 0.3125 s; the pool's tasks run after each frame unless `stalled`.
  void run(double seconds, bool stalled = false) {
    for (int i = 0; i < static_cast<int>(seconds * 16 + 0.5); ++i) {
      frame(1.0 / 16);
      if (!stalled) pool.run_all();
    }
  }
  static constexpr double kPoll = 5.0 / 16;

  CamerResize* framing = nullptr;
  Object* root = nullptr;
  WeatherDataGO* go = nullptr;
};

TEST_F(WeatherPipelineTest, AFreshCacheIsShownAndNothingIsSent) {
  cache_from(10);
  switch_on();
  run(3);
  EXPECT_TRUE(http.requests().empty());
  EXPECT_EQ(pool.submitted(), 0u);
  EXPECT_EQ(gps.starts, 0);
  EXPECT_EQ(WeatherDataGO::AllForecastDataList, old_records(41));
  EXPECT_EQ(go->CountryCityName->text(), "Old Town,XX");
  EXPECT_EQ(go->MaxTemp_T->text(), "33");
  EXPECT_FALSE(WeatherDataGO::ISDownloading);
  EXPECT_EQ(WeatherDataGO::Instance, go);
}

TEST_F(WeatherPipelineTest, AStaleCacheIsFetchedAgainAndReplaced) {
  cache_from(41);
  serve_riyadh();
  switch_on();
  // The cache shows at once; the place comes from the location service in the same frame.
  EXPECT_EQ(WeatherDataGO::AllForecastDataList.size(), 41u);
  EXPECT_TRUE(WeatherDataGO::ISDownloading);
  EXPECT_TRUE(Commons::DontDisturb);
  EXPECT_EQ(pool.pending(), 1u);
  run(1);
  EXPECT_EQ(http.requests().size(), 2u);
  EXPECT_EQ(WeatherDataGO::DebugMassage.get(), "Done Gathring Sorting WeatherData");
  EXPECT_FALSE(WeatherDataGO::ISDownloading);
  EXPECT_FALSE(Commons::DontDisturb);

  const auto& line = WeatherDataGO::AllForecastDataList;
  ASSERT_EQ(line.size(), 41u);
  // The current weather, taken at 13:00, comes before the entry from 12:00 to 15:00.
  EXPECT_EQ(line[0].WeatherDescribtion, "haze");
  EXPECT_FLOAT_EQ(line[0].Tempreture, 31.07f);
  EXPECT_EQ(line[1].WeatherDescribtion, "clear sky");
  for (size_t i = 1; i < line.size(); ++i)
    EXPECT_LT(line[i - 1].julianWeatherTime, line[i].julianWeatherTime) << i;
  EXPECT_EQ(WeatherDataGO::City, "Riyadh");
  EXPECT_EQ(go->CountryCityName->text(), "Riyadh,SA");
  EXPECT_EQ(go->MinTemp_T->text(), std::to_string(std::lround(WeatherDataGO::MinTemp)));
  EXPECT_EQ(go->MaxTemp_T->text(), "34");

  // Stored with the moment of the refresh, and read back as it is now.
  EXPECT_NEAR(AppData::Last_Time_Weth_Data_Colcted, unix_now(), 1.5);
  EXPECT_EQ(AppData::WeatherDataElements, 41);
  const double stored = AppData::Last_Time_Weth_Data_Colcted;
  AppData::Restart();
  EXPECT_EQ(AppData::Last_Time_Weth_Data_Colcted, stored);
  WeatherDataSave::Contents back = WeatherDataSave::LoadData();
  EXPECT_EQ(back.list, line);
  EXPECT_EQ(back.City, "Riyadh");
  EXPECT_EQ(back.MaxTemp, WeatherDataGO::MaxTemp);

  run(20);  // the watchdog was stopped
  EXPECT_EQ(lines_with("Unexpected Error"), 0u) << all_log();
  EXPECT_EQ(lines_with("toast:"), 0u) << all_log();
}

TEST_F(WeatherPipelineTest, WithoutInternetTheCacheIsShownAndNothingIsSent) {
  cache_from(120);
  serve_riyadh();
  net.reachable = false;
  switch_on();
  run(2);
  EXPECT_EQ(lines_with("toast: Network Error: No Internet"), 1u) << all_log();
  EXPECT_TRUE(WeatherDataGO::NetNotReachabe);
  EXPECT_TRUE(http.requests().empty());
  EXPECT_EQ(gps.starts, 0);
  EXPECT_EQ(WeatherDataGO::AllForecastDataList, old_records(41));
  EXPECT_FALSE(WeatherDataGO::ISDownloading);
}

TEST_F(WeatherPipelineTest, AServerThatNeverAnswersEndsAfterTheDownloadsLimit) {
  cache_from(60);
  switch_on();
  run(44 * kPoll, /*stalled=*/true);
  EXPECT_EQ(lines_with(kFailed), 0u);
  EXPECT_TRUE(Commons::DontDisturb);
  EXPECT_EQ(WeatherDataGO::DebugMassage.get(), "Still downloading 1");
  run(kPoll, true);  // the 45th poll
  EXPECT_EQ(lines_with(kFailed), 1u) << all_log();
  EXPECT_FALSE(Commons::DontDisturb);
  EXPECT_FALSE(WeatherDataGO::ISDownloading);
  EXPECT_EQ(WeatherDataGO::AllForecastDataList, old_records(41));
  run(5, true);  // past the watchdog's 15 s: stopped with the failure
  EXPECT_EQ(lines_with("Unexpected Error"), 0u);
  EXPECT_TRUE(root->active_self());
}

TEST_F(WeatherPipelineTest, ACacheThatCannotBeSavedLeavesTheLastRefreshsMoment) {
  AppData::Last_Time_Weth_Data_Colcted = unix_now() - 3600;
  AppData::WeatherDataElements = 7;
  ASSERT_TRUE(AppData::SaveData());
  const double before = AppData::Last_Time_Weth_Data_Colcted;
  fs::create_directory(folder / WeatherDataSave::kFileName);  // no file can be renamed over it
  serve_riyadh();
  switch_on();
  run(1);
  EXPECT_EQ(lines_with("The weather cache was not saved"), 1u) << all_log();
  EXPECT_EQ(WeatherDataGO::AllForecastDataList.size(), 41u);  // shown, only not kept
  EXPECT_FALSE(WeatherDataGO::ISDownloading);
  AppData::Restart();
  EXPECT_EQ(AppData::Last_Time_Weth_Data_Colcted, before);
  EXPECT_EQ(AppData::WeatherDataElements, 7);
  EXPECT_TRUE(fs::is_directory(folder / WeatherDataSave::kFileName));
  EXPECT_TRUE(fs::is_empty(folder / WeatherDataSave::kFileName));
}

TEST_F(WeatherPipelineTest, AFailedDownloadIsToldAtTheNextPollAndTheCacheStays) {
  cache_from(60);
  http.reply("/data/2.5/weather", 200, weather_document("current_riyadh.xml"));
  http.reply("/data/2.5/forecast", 401, "<error/>");
  switch_on();
  run(kPoll);
  EXPECT_EQ(lines_with(kFailed), 1u) << all_log();
  EXPECT_EQ(WeatherDataGO::DebugMassage.get(), "Failed To Download ");
  EXPECT_EQ(WeatherDataGO::AllForecastDataList, old_records(41));
  EXPECT_EQ(WeatherDataSave::LoadData().City, "Old Town");
}

TEST_F(WeatherPipelineTest, AForecastThatCannotBeReadRunsIntoTheWatchdog) {
  cache_from(60);
  const double before = AppData::Last_Time_Weth_Data_Colcted;
  serve_riyadh("forecast_riyadh_no_humidity.xml");  // downloads, but no entry can be read
  switch_on();
  run(4);
  EXPECT_FALSE(Commons::DontDisturb);  // the gathering's wait is over
  EXPECT_EQ(lines_with("The weather could not be read"), 1u) << all_log();
  EXPECT_TRUE(root->active_self());
  run(11.5);
  EXPECT_EQ(lines_with("toast: Unexpected Error Try again"), 1u) << all_log();
  EXPECT_EQ(WeatherDataGO::DebugMassage.get(), "Unexpected Error Try again");
  // The weather view is switched off; nothing was stored.
  EXPECT_FALSE(root->active_self());
  EXPECT_EQ(ButtonSwitches::ShowWeatherFactor, 1);
  EXPECT_EQ(AppData::Last_Time_Weth_Data_Colcted, before);
  EXPECT_EQ(WeatherDataSave::LoadData().City, "Old Town");
}

TEST_F(WeatherPipelineTest, LeavingTheViewMidDownloadFreesTheButtons) {
  switch_on();
  run(1, /*stalled=*/true);
  ASSERT_TRUE(Commons::DontDisturb);
  framing->resetAfterWeathewr();
  EXPECT_FALSE(Commons::DontDisturb);
  EXPECT_FALSE(WeatherDataGO::ISDownloading);
  pool.run_all();  // the download ends after all; nothing waits for it
  run(16);
  EXPECT_EQ(lines_with("toast:"), 0u) << all_log();
  // Back on: a new refresh after the earlier one's task, which is over.
  serve_riyadh();
  switch_on();
  run(1);
  EXPECT_EQ(WeatherDataGO::AllForecastDataList.size(), 41u);
  EXPECT_NE(AppData::Last_Time_Weth_Data_Colcted, 0);
}

TEST_F(WeatherPipelineTest, ARefreshAskedForAgainReplacesTheRunningOne) {
  switch_on();
  run(5, /*stalled=*/true);              // the first download is still out
  go->ApplyWeather(46.6753f, 24.7136f);  // the reload button
  serve_riyadh();
  run(2);  // the first download ends; then the second one runs
  EXPECT_EQ(http.requests().size(), 4u);
  EXPECT_EQ(WeatherDataGO::AllForecastDataList.size(), 41u);
  EXPECT_NE(AppData::Last_Time_Weth_Data_Colcted, 0);
  run(20);  // neither refresh's watchdog reports
  EXPECT_EQ(lines_with("toast:"), 0u) << all_log();
}

class WeatherWithoutServiceTest : public WeatherPipelineTest {
 protected:
  WeatherWithoutServiceTest() {
    WeatherAPI::Reset();  // the settings are read again, from an empty environment
    save("QORVANE_WEATHER_URL");
    save("QORVANE_WEATHER_KEY");
    save("XDG_CONFIG_HOME");
    ::unsetenv("QORVANE_WEATHER_URL");
    ::unsetenv("QORVANE_WEATHER_KEY");
    ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  }
  ~WeatherWithoutServiceTest() override {
    for (const auto& [name, value] : saved)
      value.empty() ? ::unsetenv(name.c_str()) : ::setenv(name.c_str(), value.c_str(), 1);
  }
  void save(const char* name) {
    const char* v = std::getenv(name);
    saved.emplace_back(name, v ? v : "");
  }
  std::vector<std::pair<std::string, std::string>> saved;
};

TEST_F(WeatherWithoutServiceTest, NoKeyMeansOneLogLineAToastAndNoRequest) {
  serve_riyadh();
  for (int i = 0; i < 2; ++i) {
    switch_on();
    run(1);
    framing->resetAfterWeathewr();
  }
  EXPECT_EQ(lines_with("The weather stays off: no weather service address is set"), 1u)
      << all_log();
  // It says the service is missing, not that the network failed.
  EXPECT_EQ(lines_with("toast: No Weather Service Is Set Up"), 2u) << all_log();
  EXPECT_EQ(lines_with(kFailed), 0u);
  EXPECT_TRUE(http.requests().empty());
  EXPECT_EQ(go->CountryCityName->text(), "");  // no place known: not a lone comma
  EXPECT_EQ(gps.starts, 0);
  EXPECT_FALSE(WeatherDataGO::ISDownloading);
}

TEST(WeatherDataSort, TheCurrentWeatherFallsAmongTheEntriesByItsTime) {
  const double midnight = 2460779.5;  // 2025-04-14 00:00 UT
  auto at = [&](double hours) { return midnight + hours / 24; };
  const AllWeatherData entry{"entry", 20, 800, 10, (at(9) + at(12)) / 2};  // middle 10:30
  const AllWeatherData early{"10:20", 21, 800, 10, at(10 + 20 / 60.0)};
  const AllWeatherData late{"10:40", 22, 800, 10, at(10 + 40 / 60.0)};
  std::vector<AllWeatherData> a{entry, early}, b{late, entry};
  WeatherDataSort::Sort(a);
  WeatherDataSort::Sort(b);
  EXPECT_EQ(a[0].WeatherDescribtion, "10:20");
  EXPECT_EQ(b[0].WeatherDescribtion, "entry");
  // A time of 0 is the earliest time, not one equal to every other (which is no ordering: the
  // list came out unsorted); records of one time keep their order.
  AllWeatherData zero_a, zero_b;
  zero_a.WeatherDescribtion = "zero a";
  zero_b.WeatherDescribtion = "zero b";
  const AllWeatherData twin{"entry twin", 19, 800, 10, entry.julianWeatherTime};
  std::vector<AllWeatherData> mixed{late, zero_a, entry, early, zero_b, twin};
  WeatherDataSort::Sort(mixed);
  std::vector<std::string> order;
  for (const AllWeatherData& r : mixed)
    order.push_back(r.WeatherDescribtion);
  EXPECT_EQ(order, (std::vector<std::string>{"zero a", "zero b", "10:20", "entry", "entry twin",
                                             "10:40"}));
  EXPECT_EQ(WeatherDataSort::Compare(AllWeatherData{}, late), -1);
  EXPECT_EQ(WeatherDataSort::Compare(early, late), -1);
  EXPECT_EQ(WeatherDataSort::Compare(entry, twin), 0);
}

}  // namespace
}  // namespace qv::test
