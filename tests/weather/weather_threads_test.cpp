// The refresh with its real threads: a libcurl client and the worker pool against a server on
// loopback, the main thread driving frames on the fake clock. A success, failures (HTTP errors, a
// cut document), a server that accepts and never answers (the toast at the download's limit,
// then its late reply, which changes nothing), and two refreshes asked for back to back. The tsan
// preset runs these under ThreadSanitizer. Game time advances only by frames; a real-time wait
// only ever waits for the workers to end, so the outcome never depends on how fast the machine is.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/core/object.h"
#include "platform/http/curl_http_client.h"
#include "shell/commons.h"
#include "support/loopback_server.h"
#include "tests/ui/text/fake_text_sink.h"
#include "tests/weather/weather_fixture.h"
#include "weather/weather_data_go.h"
#include "weather/weather_data_save.h"

namespace qv::test {
namespace {

using engine::Object;

constexpr const char* kFailed = "toast: Network Error: Failed Downlading Weather Data";

class WeatherThreadsTest : public WeatherTest {
 protected:
  WeatherThreadsTest() {
    // libcurl with a minute's time-out: a held request stays unanswered however slowly the
    // frames run, and only the game time of the frames ends the refresh's wait.
    platform::HttpClient::install(&patient);
    platform::ThreadPool::install(nullptr);
    server.serve("/data/2.5/weather", weather_document("current_riyadh.xml"));
    server.serve("/data/2.5/forecast", weather_document("forecast_riyadh.xml"));
    server.serve("/broken/data/2.5/weather", "<error/>", 500);
    server.serve("/locked/data/2.5/weather", "<error/>", 401);
    server.serve("/cut/data/2.5/weather", weather_document("current_riyadh.xml"));
    server.serve("/cut/data/2.5/forecast", weather_document("forecast_riyadh_truncated.xml"));
    EXPECT_TRUE(server.start());
    WeatherAPI::UseService(WeatherServiceConfig::Make(server.base_url(), kTestKey));
    root = Object::create("Weather View");
    root->set_active(false);
    go = root->add_component<WeatherDataGO>();
    go->CountryCityName = FakeTextSink::Make(*Object::create("Place", root));
  }
  void TearDown() override {
    server.release();
    wait_for_workers();
    WeatherTest::TearDown();
  }

  // An hour-old cache of one record, and its bytes.
  std::string old_cache() {
    EXPECT_TRUE(
        WeatherDataSave::SaveData({"Old Town", "XX", 33, 10, {{"mist", 12, 701, 80, 2.4e6}}}));
    AppData::Last_Time_Weth_Data_Colcted = unix_now() - 3600;
    AppData::WeatherDataElements = 1;
    EXPECT_TRUE(AppData::SaveData());
    return cache_bytes();
  }
  std::string cache_bytes() const {
    std::ifstream in(folder / WeatherDataSave::kFileName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Real time, only until the weather's workers are done (at most 30 s, for a stuck one).
  static void wait_for_workers() {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (WeatherAPI::RunningTasks() > 0 && std::chrono::steady_clock::now() < give_up)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // `seconds` of frames of 1/16 s; with `settle`, game time stands still while a worker runs.
  void run(double seconds, bool settle = true) {
    for (int i = 0; i < static_cast<int>(seconds * 16 + 0.5); ++i) {
      if (settle) wait_for_workers();
      frame(1.0 / 16);
    }
  }
  static constexpr double kPoll = 5.0 / 16;  // a wait of 0.3 s lasts five frames

  platform::CurlHttpClient patient{60000};
  LoopbackServer server;
  Object* root = nullptr;
  WeatherDataGO* go = nullptr;
};

TEST_F(WeatherThreadsTest, ARefreshFetchesGathersAndStores) {
  old_cache();
  root->set_active(true);
  run(3);
  EXPECT_EQ(server.queries("/data/2.5/forecast").size(), 1u);
  EXPECT_EQ(WeatherDataGO::AllForecastDataList.size(), 41u) << all_log();
  EXPECT_EQ(go->CountryCityName->text(), "Riyadh,SA");
  EXPECT_EQ(WeatherDataSave::LoadData().list, WeatherDataGO::AllForecastDataList);
  EXPECT_NEAR(AppData::Last_Time_Weth_Data_Colcted, unix_now(), 5);
  EXPECT_EQ(AppData::WeatherDataElements, 41);
  EXPECT_EQ(lines_with("toast:"), 0u) << all_log();
}

TEST_F(WeatherThreadsTest, AFailedDownloadKeepsTheCacheByteForByte) {
  const std::string before = old_cache();
  const double last = AppData::Last_Time_Weth_Data_Colcted;
  struct Case {
    const char* service;  // below the server's root
    const char* why;      // in the log
  };
  const Case cases[] = {{"/broken", "HTTP 500"},
                        {"/locked", "HTTP 401"},
                        {"/cut", "the reply is not a whole XML document"}};
  size_t failures = 0;
  for (const Case& c : cases) {
    WeatherAPI::UseService(WeatherServiceConfig::Make(server.base_url() + c.service, kTestKey));
    root->set_active(false);
    root->set_active(true);  // the weather view switched on again
    run(3);
    EXPECT_EQ(lines_with(kFailed), ++failures) << c.service << "\n" << all_log();
    EXPECT_EQ(lines_with(c.why), 1u) << c.service << "\n" << all_log();
    EXPECT_EQ(cache_bytes(), before) << c.service;
    EXPECT_EQ(AppData::Last_Time_Weth_Data_Colcted, last) << c.service;
    EXPECT_EQ(WeatherDataGO::AllForecastDataList.size(), 1u) << c.service;
  }
}

TEST_F(WeatherThreadsTest, ASilentServerEndsAtTheLimitAndItsLateReplyChangesNothing) {
  const std::string before = old_cache();
  const double last = AppData::Last_Time_Weth_Data_Colcted;
  server.hold();
  root->set_active(true);
  run(44 * kPoll, /*settle=*/false);
  EXPECT_EQ(lines_with(kFailed), 0u) << all_log();
  run(kPoll, false);  // the 45th poll: 13.5 s
  EXPECT_EQ(lines_with(kFailed), 1u) << all_log();
  EXPECT_FALSE(Commons::DontDisturb);

  // The reply comes after all: the attempt was given up, so it publishes nothing.
  server.release();
  wait_for_workers();
  EXPECT_FALSE(WeatherAPI::IsEveryThingDownloaded);
  EXPECT_FALSE(WeatherAPI::FailedToDownload);
  EXPECT_EQ(WeatherAPI::CurrentW_xmlDocument, nullptr);
  run(3);
  EXPECT_EQ(cache_bytes(), before);
  EXPECT_EQ(AppData::Last_Time_Weth_Data_Colcted, last);
  EXPECT_EQ(WeatherDataGO::AllForecastDataList.size(), 1u);

  // The next refresh downloads afresh and stores.
  go->ApplyWeather(46.6753f, 24.7136f);
  run(3);
  EXPECT_EQ(WeatherDataGO::AllForecastDataList.size(), 41u) << all_log();
  EXPECT_NE(cache_bytes(), before);
  EXPECT_EQ(lines_with(kFailed), 1u);
}

TEST_F(WeatherThreadsTest, TwoRefreshesBackToBackEndInOneStoredTimeLine) {
  old_cache();
  server.hold();
  root->set_active(true);
  run(kPoll, false);
  go->ApplyWeather(46.6753f, 24.7136f);  // the reload button while the first is out
  run(kPoll, false);
  server.release();
  run(20);  // past both watchdogs
  EXPECT_EQ(WeatherDataGO::AllForecastDataList.size(), 41u) << all_log();
  EXPECT_EQ(WeatherDataSave::LoadData().list, WeatherDataGO::AllForecastDataList);
  EXPECT_EQ(server.queries("/data/2.5/forecast").size(), 2u);
  EXPECT_EQ(lines_with("toast:"), 0u) << all_log();
  EXPECT_FALSE(WeatherDataGO::ISDownloading);
}

}  // namespace
}  // namespace qv::test
