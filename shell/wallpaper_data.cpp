#include "shell/wallpaper_data.h"

#include <filesystem>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "shell/settings_file.h"

namespace qv {

void WallpaperData::EnsurePath() {
  if (savePath.empty())
    savePath =
        (std::filesystem::path(engine::Application::persistent_data_path()) / kFileName).string();
}

void WallpaperData::Restart() {
  SavedCount = ZoomLevel = Zoom_Position_X = Zoom_Position_Y = EularRotation = 0;
  savePath.clear();
  EnsurePath();
}

bool WallpaperData::SaveData() {
  EnsurePath();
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
  std::error_code ec;
  if (!std::filesystem::exists(savePath, ec)) return false;
  SettingsFile::Reader r(SettingsFile::read(savePath, kFileSize));
  for (float* f : {&SavedCount, &ZoomLevel, &Zoom_Position_X, &Zoom_Position_Y, &EularRotation})
    r.get(*f);
  return r.ok();
}

}  // namespace qv
