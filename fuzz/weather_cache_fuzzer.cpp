// The weather cache "WeatherData.sdat" as the app reads it at start: a file of any length and
// content, with any record count of the last download, in a data folder of the fuzzer's own.
//
// Input: four bytes, little-endian, the last download's record count (any int32, negative and
// huge ones too), then the file's bytes. An input shorter than four bytes leaves the file out.
//
// Besides not crashing nor allocating past the file's size: whatever was read, saved and read
// again writes the same bytes, so what the app keeps is what it shows at the next start.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "shell/app_data.h"
#include "weather/weather_data_save.h"

namespace fs = std::filesystem;
using qv::AppData;
using qv::WeatherDataSave;

namespace {

// In memory where there is a tmpfs: every save syncs its file to the disk.
const fs::path& folder() {
  static const fs::path f = [] {
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                              ? fs::path("/dev/shm")
                              : fs::temp_directory_path();
    std::string pattern = (base / "qv_weather_cache_fuzz.XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    // The folder goes when the fuzzer ends normally; a crash leaves it for the reproducer.
    std::atexit([] { fs::remove_all(folder()); });
    qv::engine::Log::set_sink([](qv::engine::Log::Level, std::string_view) {});
    qv::engine::Application::set_persistent_data_path(pattern);
    return fs::path(pattern);
  }();
  return f;
}

std::vector<uint8_t> bytes_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path cache = folder() / WeatherDataSave::kFileName;
  std::error_code ec;
  fs::remove(cache, ec);
  AppData::Last_Time_Weth_Data_Colcted = 1;
  AppData::WeatherDataElements = 0;
  if (size >= 4) {
    const uint32_t count = uint32_t{data[0]} | uint32_t{data[1]} << 8 | uint32_t{data[2]} << 16 |
                           uint32_t{data[3]} << 24;
    AppData::WeatherDataElements = static_cast<int32_t>(count);
    std::ofstream out(cache, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data + 4), static_cast<std::streamsize>(size - 4));
    if (!out) std::abort();
  }

  const WeatherDataSave::Contents loaded = WeatherDataSave::LoadData();
  if (loaded.list.size() > size / 21) std::abort();  // a block is 21 bytes at the least
  if (loaded.list.empty()) return 0;
  // What a refresh that read this would keep, and its next start.
  AppData::WeatherDataElements = static_cast<int32_t>(loaded.list.size());
  if (!WeatherDataSave::SaveData(loaded)) std::abort();
  const std::vector<uint8_t> saved = bytes_of(cache);
  if (!WeatherDataSave::SaveData(WeatherDataSave::LoadData())) std::abort();
  if (bytes_of(cache) != saved) std::abort();
  return 0;
}
