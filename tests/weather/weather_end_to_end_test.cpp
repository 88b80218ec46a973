// The whole weather view in the main scene, against a server on loopback that serves the recorded
// replies, with the real HTTP client and thread pool: switched on, it fetches both documents for
// the device's place, shows the bars and the panel for that forecast and writes the cache; at the
// next start, with the server gone, it shows the cache and sends nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "content/scenes/main_scene.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/render/text_mesh.h"
#include "map/camer_resize.h"
#include "shell/button_switches.h"
#include "support/loopback_server.h"
#include "tests/weather/weather_fixture.h"
#include "weather/weather_data_go.h"

namespace qv::test {
namespace {

using engine::Object;

class WeatherEndToEndTest : public WeatherTest {
 protected:
  WeatherEndToEndTest() {
    // The real client and workers; the place and the reachability stay scripted.
    platform::HttpClient::install(nullptr);
    platform::ThreadPool::install(nullptr);
    content::register_main_scene();
  }
  void start_app(const std::string& service) {
    WeatherAPI::UseService(WeatherServiceConfig::Make(service, kTestKey));
    engine::SceneManager::load_scene(content::kMainScene);
    frame();
    // What the weather button does.
    ButtonSwitches::ShowWeatherFactor = 0;
    ASSERT_NE(CamerResize::Instance, nullptr);
    CamerResize::Instance->showWeatherBars(true);
  }
  // Frames of 1/16 s for `seconds` of game time; game time stands still while a weather task
  // runs on a worker, so the real download's speed never decides what the test sees (a stuck
  // task ends the wait after 30 s of real time).
  void run(double seconds) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int i = 0; i < static_cast<int>(seconds * 16); ++i) {
      while (WeatherAPI::RunningTasks() > 0 && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      frame(1.0 / 16);
    }
  }
  // A text of the panel, as the pipeline holds it.
  static std::string text_of(TextSink* WeatherDataGO::*field) {
    WeatherDataGO* go = WeatherDataGO::Instance;
    return go && go->*field ? (go->*field)->text() : "(none)";
  }
  static std::string bar_label(int i) {
    Object* bar = Object::find("Bar " + std::to_string(i));
    auto* t = bar ? bar->child(0)->get_component<engine::TextMesh>() : nullptr;
    return t ? t->text : "(no bar)";
  }
};

TEST_F(WeatherEndToEndTest, FetchesShowsAndCachesTheForecastThenShowsTheCacheWithoutAServer) {
  std::string query;
  {
    LoopbackServer server;
    server.serve("/data/2.5/weather", weather_document("current_riyadh.xml"));
    server.serve("/data/2.5/forecast", weather_document("forecast_riyadh.xml"));
    ASSERT_TRUE(server.start());
    start_app(server.base_url());
    run(3);
    ASSERT_EQ(server.queries("/data/2.5/weather").size(), 1u) << all_log();
    ASSERT_EQ(server.queries("/data/2.5/forecast").size(), 1u);
    query = server.queries("/data/2.5/forecast")[0];
  }
  EXPECT_EQ(query, std::string("lat=24.7136&lon=46.6753&mode=xml&units=metric&APPID=") + kTestKey);
  EXPECT_EQ(WeatherDataGO::AllForecastDataList.size(), 41u);
  EXPECT_TRUE(fs::exists(folder / "WeatherData.sdat"));
  EXPECT_NEAR(AppData::Last_Time_Weth_Data_Colcted, unix_now(), 5);
  EXPECT_EQ(lines_with("toast:"), 0u) << all_log();
  EXPECT_EQ(lines_with(kTestKey), 0u);

  // The present: the current weather of 13:00 (31.07 °C, 14 %, haze).
  EXPECT_EQ(text_of(&WeatherDataGO::CountryCityName), "Riyadh,SA");
  EXPECT_EQ(text_of(&WeatherDataGO::CurrentTemp), "31.1°");
  EXPECT_EQ(text_of(&WeatherDataGO::Humidity), "14%");
  EXPECT_EQ(text_of(&WeatherDataGO::WeatherDec), "haze");
  EXPECT_EQ(text_of(&WeatherDataGO::MaxTemp_T), "34");
  EXPECT_EQ(bar_label(0), "31");
  for (int i = 1; i < 9; ++i)
    EXPECT_FALSE(bar_label(i).empty()) << i;
  const auto shown = WeatherDataGO::AllForecastDataList;

  // The next start, as a new process: the cache is 3 s old, so nothing is fetched (nor could be).
  WeatherState::Reset();
  AppData::Restart();
  log.clear();
  start_app("http://127.0.0.1:9");
  run(3);
  EXPECT_EQ(WeatherDataGO::AllForecastDataList, shown);
  EXPECT_EQ(lines_with("Weather download failed"), 0u) << all_log();
  EXPECT_EQ(lines_with("toast:"), 0u) << all_log();
  EXPECT_EQ(text_of(&WeatherDataGO::CountryCityName), "Riyadh,SA");
  EXPECT_EQ(bar_label(0), "31");
}

}  // namespace
}  // namespace qv::test
