// The settings records as the app reads them at start: "QorS.sdat" and "Wallpaper.sdat" of any
// length and content, in a data folder of the fuzzer's own.
//
// Input: one byte n, then n bytes (as many as there are) for "QorS.sdat", the rest for
// "Wallpaper.sdat". An empty input leaves both files out.
//
// Besides not crashing: whatever a start made of the file, loading and saving it again writes the
// same bytes, so a record the app saved is the record it reads back.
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
#include "shell/wallpaper_data.h"

namespace fs = std::filesystem;
using qv::AppData;
using qv::WallpaperData;

namespace {

// In memory where there is a tmpfs: every save syncs its file to the disk.
fs::path make_folder() {
  std::error_code ec;
  fs::path base = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                      ? fs::path("/dev/shm")
                      : fs::temp_directory_path();
  std::string pattern = (base / "qv_settings_fuzz.XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  return pattern;
}

const fs::path& folder() {
  static const fs::path f = [] {
    fs::path p = make_folder();
    // The folder goes when the fuzzer ends normally; a crash leaves it for the reproducer.
    std::atexit([] { fs::remove_all(folder()); });
    qv::engine::Log::set_sink([](qv::engine::Log::Level, std::string_view) {});
    qv::engine::Application::set_persistent_data_path(p.string());
    return p;
  }();
  return f;
}

void put(const fs::path& file, const uint8_t* data, size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) std::abort();
}

std::vector<uint8_t> bytes_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path& dir = folder();
  const fs::path settings = dir / AppData::kFileName, wallpaper = dir / WallpaperData::kFileName;
  std::error_code ec;
  fs::remove(settings, ec);
  fs::remove(wallpaper, ec);
  if (size > 0) {
    const size_t n = std::min<size_t>(data[0], size - 1);
    put(settings, data + 1, n);
    put(wallpaper, data + 1 + n, size - 1 - n);
  }

  // A start: defaults, load, count the start, save.
  AppData::Restart();
  const std::vector<uint8_t> started = bytes_of(settings);
  AppData::LoadData();
  if (AppData::SaveData() && !started.empty() && bytes_of(settings) != started) std::abort();

  WallpaperData::Restart();
  WallpaperData::LoadData();
  if (WallpaperData::SaveData()) WallpaperData::LoadData();
  return 0;
}
