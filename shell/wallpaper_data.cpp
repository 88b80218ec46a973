#include "shell/wallpaper_data.h"

#include <cmath>
#include <filesystem>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "shell/settings_file.h"

namespace qv {
namespace {

// The sliders' ranges belong to the panel; no slider goes anywhere near this, and past it the
// framing would take the camera off the map for good.
constexpr float kMaxSlider = 1000;

auto slider = [](float v) { return v >= -kMaxSlider && v <= kMaxSlider; };  // NaN fails
// A rotation slider covers at most one turn either way.
auto rotation = [](float v) { return v >= -360 && v <= 360; };
// Counted up from 0 one save at a time.
auto count = [](float v) { return v >= 0 && std::isfinite(v) && std::floor(v) == v; };

}  // namespace

void WallpaperData::EnsurePath() {
  if (savePath.empty())
    savePath =
        (std::filesystem::path(engine::Application::persistent_data_path()) / kFileName).string();
}

void WallpaperData::Restart() {
  SavedCount = ZoomLevel = Zoom_Position_X = Zoom_Position_Y = EularRotation = 0;
  savePath.clear();
  unreadable_.clear();
  EnsurePath();
}

bool WallpaperData::SaveData() {
  EnsurePath();
  if (!unreadable_.empty()) {
    engine::Log::warning("Wallpaper framing not saved: " + savePath +
                         " could not be read and is kept as it is (" + unreadable_ + ")");
    return false;
  }
  const float before = SavedCount;
  SavedCount += 1;
  SettingsFile::Writer w;
  for (float v : {SavedCount, ZoomLevel, Zoom_Position_X, Zoom_Position_Y, EularRotation})
    w.put(v);
  std::string why;
  if (SettingsFile::write(savePath, w.bytes(), &why)) return true;
  // The count says how many saves the file holds; a save that did not happen is not counted.
  SavedCount = before;
  engine::Log::warning("Wallpaper framing not saved, the previous file is kept: " + why);
  return false;
}

bool WallpaperData::LoadData() {
  EnsurePath();
  SettingsFile::Contents c = SettingsFile::read(savePath, kFileSize);
  if (c.status == SettingsFile::Contents::Status::Missing) {
    unreadable_.clear();
    return false;
  }
  if (c.status == SettingsFile::Contents::Status::Unreadable) {
    if (unreadable_.empty())
      engine::Log::warning("Wallpaper file " + savePath + " cannot be read (" + c.error +
                           "): the framing stays as it is, and the file will not be replaced");
    unreadable_ = c.error.empty() ? "unreadable" : c.error;
  } else {
    unreadable_.clear();
  }
  SettingsFile::Reader r(std::move(c.bytes));
  r.get(SavedCount, "SavedCount", count, 0.0f);
  r.get(ZoomLevel, "ZoomLevel", slider, 0.0f);
  r.get(Zoom_Position_X, "Zoom_Position_X", slider, 0.0f);
  r.get(Zoom_Position_Y, "Zoom_Position_Y", slider, 0.0f);
  r.get(EularRotation, "EularRotation", rotation, 0.0f);
  for (const std::string& why : r.rejected())
    engine::Log::warning("Wallpaper file " + std::string(kFileName) + ": " + why);
  return r.ok() && c.status == SettingsFile::Contents::Status::Read;
}

}  // namespace qv
