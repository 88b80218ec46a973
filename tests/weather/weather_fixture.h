// WeatherTest: a SceneTest for the weather layer. A fresh data folder and settings record per
// test, the log kept (each line after its level's prefix: "toast: Network Error: ..."), and every
// platform service the weather uses replaced by its fake: the HTTP client (no replies until the
// test adds them), the thread pool (tasks run when the test says), the reachability (online) and
// the location service (running at Riyadh), whose use the user has allowed. The service's address
// and key are set; the clock
// stands at 2025-04-14 13:00 UTC, inside the recorded forecast. The weather state is reset
// before and after.
#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "platform/http/fake_http_client.h"
#include "platform/location/fake_location_service.h"
#include "platform/network/fake_reachability.h"
#include "platform/permissions/permission_store.h"
#include "platform/thread_pool/fake_thread_pool.h"
#include "shell/app_data.h"
#include "tests/support/scene_test.h"
#include "weather/weather_api.h"
#include "weather/weather_state.h"

namespace qv::test {

namespace fs = std::filesystem;

inline constexpr const char* kTestKey = "0123456789abcdef0123456789abcdef";

// A recorded reply of ../shared/testdata/weather.
inline std::string weather_document(const std::string& name) {
  std::ifstream in(std::string(QV_SHARED_DIR) + "/testdata/weather/" + name, std::ios::binary);
  EXPECT_TRUE(in) << "missing test document " << name;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class WeatherTest : public SceneTest {
 protected:
  WeatherTest() {
    WeatherState::Reset();
    folder = fs::path(::testing::TempDir()) /
             ("qv-weather-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    engine::Application::set_persistent_data_path(folder.string());
    sink_before = engine::Log::set_sink([this](engine::Log::Level level, std::string_view line) {
      log.push_back(std::string(engine::Log::prefix(level)) + std::string(line));
    });
    AppData::Restart();
    http_before = platform::HttpClient::install(&http);
    pool_before = platform::ThreadPool::install(&pool);
    net_before = platform::Reachability::install(&net);
    gps.set_running({24.7136, 46.6753, 20});
    gps_before = platform::LocationService::install(&gps);
    permissions.emplace((folder / "Permissions.sdat").string());
    permissions->grant(
        std::vector<std::string>{std::string(platform::PermissionStore::kFineLocation),
                                 std::string(platform::PermissionStore::kCoarseLocation)});
    platform::PermissionStore::install(&*permissions);
    WeatherAPI::UseService(WeatherServiceConfig::Make("https://weather.test", kTestKey));
    clock.set_utc_ticks(
        engine::DateTime(2025, 4, 14, 13, 0, 0, 0, engine::DateTimeKind::Utc).ticks());
  }
  ~WeatherTest() override {
    platform::HttpClient::install(http_before);
    platform::ThreadPool::install(pool_before);
    platform::Reachability::install(net_before);
    platform::LocationService::install(gps_before);
    platform::PermissionStore::install(nullptr);
    WeatherState::Reset();
    engine::Log::set_sink(sink_before);
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  void TearDown() override {
    SceneTest::TearDown();
    pool.run_all();  // nothing of this test may run in the next one
  }

  // The service answers with the recorded documents.
  void serve_riyadh(const std::string& forecast = "forecast_riyadh.xml") {
    http.reply("/data/2.5/weather", 200, weather_document("current_riyadh.xml"));
    http.reply("/data/2.5/forecast", 200, weather_document(forecast));
  }
  // Log lines that contain `text`.
  size_t lines_with(const std::string& text) const {
    size_t n = 0;
    for (const std::string& line : log)
      n += line.find(text) != std::string::npos;
    return n;
  }
  std::string all_log() const {
    std::ostringstream out;
    for (const std::string& line : log)
      out << line << "\n";
    return out.str();
  }
  // Unix seconds of the fake clock now.
  double unix_now() const {
    const engine::DateTime epoch(1970, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc);
    return (engine::DateTime(clock.utc_ticks(), engine::DateTimeKind::Utc) - epoch).total_seconds();
  }

  fs::path folder;
  std::vector<std::string> log;
  engine::Log::Sink sink_before;
  platform::FakeHttpClient http;
  platform::FakeThreadPool pool;
  platform::FakeReachability net{true};
  platform::FakeLocationService gps;
  const platform::HttpClient* http_before = nullptr;
  platform::ThreadPool* pool_before = nullptr;
  const platform::Reachability* net_before = nullptr;
  platform::LocationService* gps_before = nullptr;
  std::optional<platform::PermissionStore> permissions;
};

}  // namespace qv::test
