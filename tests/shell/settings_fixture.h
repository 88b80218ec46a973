// The settings tests' common ground: a fresh data folder per test, the log captured, and the
// records' bytes read and written here with our own offsets (little-endian), not the code's.
#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "shell/app_data.h"
#include "shell/wallpaper_data.h"

namespace qv::settings_test {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

inline Bytes read_file(const fs::path& p) {
  // A file that is missing or cannot be opened gives an empty result and no error, so callers
  // check the size before they look at offsets.
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void write_file(const fs::path& p, const Bytes& b) {
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Builds the value by shifting, lowest byte first, so the result does not depend on the machine's
// own byte order: EF BE AD DE gives 0xDEADBEEF. `n` may be at most 8.
inline uint64_t le(const Bytes& b, size_t at, size_t n) {
  uint64_t v = 0;
  for (size_t i = 0; i < n; ++i)
    v |= static_cast<uint64_t>(b.at(at + i)) << (8 * i);
  return v;
}
inline int32_t i32(const Bytes& b, size_t at) {
  return static_cast<int32_t>(le(b, at, 4));
}
inline float f32(const Bytes& b, size_t at) {
  return std::bit_cast<float>(static_cast<uint32_t>(le(b, at, 4)));
}
inline double f64(const Bytes& b, size_t at) {
  return std::bit_cast<double>(le(b, at, 8));
}

inline void put(Bytes& b, size_t at, uint64_t v, size_t n) {
  // Grows the buffer but does not shrink it, and fills any gap with zeros. Writing at b.size()
  // therefore appends, and writing inside the buffer overwrites in place.
  if (b.size() < at + n) b.resize(at + n);
  for (size_t i = 0; i < n; ++i)
    b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void put_i32(Bytes& b, size_t at, int32_t v) {
  put(b, at, static_cast<uint32_t>(v), 4);
}
inline void put_f32(Bytes& b, size_t at, float v) {
  put(b, at, std::bit_cast<uint32_t>(v), 4);
}
inline void put_f64(Bytes& b, size_t at, double v) {
  put(b, at, std::bit_cast<uint64_t>(v), 8);
}

class SettingsFilesTest : public ::testing::Test {
 protected:
  SettingsFilesTest() {
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders.
    folder = fs::path(::testing::TempDir()) /
             ("qv-settings-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    engine::Application::set_persistent_data_path(folder.string());
    // The wallpaper values are static and would carry over from the test before. AppData is not
    // reset here: tests call AppData::Restart() themselves, once their file is in place.
    WallpaperData::Restart();
    sink_before = engine::Log::set_sink(
        [this](engine::Log::Level, std::string_view line) { log.emplace_back(line); });
  }
  ~SettingsFilesTest() override {
    // The sink holds `this`, so it must be taken out before the object goes away.
    engine::Log::set_sink(sink_before);
    std::error_code ec;
    // A test may have taken rights away from the folder, which would stop the removal. The error
    // codes keep both calls from throwing inside a destructor.
    fs::permissions(folder, fs::perms::owner_all, ec);
    fs::remove_all(folder, ec);
  }
  fs::path settings() const { return folder / "QorS.sdat"; }
  fs::path wallpaper() const { return folder / "Wallpaper.sdat"; }
  size_t files_in_folder() const {
    // Counts entries of any kind, folders and links included, without going into subfolders.
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), {}));
  }
  // Log lines that contain `text`.
  size_t lines_with(const std::string& text) const {
    size_t n = 0;
    for (const std::string& line : log)
      n += line.find(text) != std::string::npos;
    return n;
  }

  fs::path folder;
  std::vector<std::string> log;
  engine::Log::Sink sink_before;
};

}  // namespace qv::settings_test
