// WallpaperData: how the live wallpaper frames the map, kept in "Wallpaper.sdat" in the persistent
// data folder: five little-endian float32 in this order, 20 bytes.
//
// SaveData() counts the save in `SavedCount` (so a first file holds 1.0) and replaces the file as
// a whole through a temporary file; when that fails the count goes back, the old file stays and the
// call returns false. LoadData() reads the file only when it exists, storing each field as it is
// read; a short file keeps the values read and the earlier values of the rest. A value out of its
// field's range (not finite, a slider far past any slider's end, a rotation past a turn, a count
// that is not a whole number ≥ 0) takes the default 0, and a log line names the field. A file that
// is there but cannot be read (no permission, an I/O error, a folder or FIFO in its place) is never
// replaced: the log says so once and SaveData() returns false until a load reads it.
//
//   WallpaperData::ZoomLevel = slider.value;
//   WallpaperData::SaveData();
//   if (WallpaperData::LoadData()) ApplyFraming();
#pragma once

#include <string>

namespace qv {

class WallpaperData {
 public:
  static constexpr const char* kFileName = "Wallpaper.sdat";
  static constexpr size_t kFileSize = 20;

  static inline float SavedCount = 0;       // 0; saves so far
  static inline float ZoomLevel = 0;        // 4; zoom slider
  static inline float Zoom_Position_X = 0;  // 8; horizontal slider
  static inline float Zoom_Position_Y = 0;  // 12; vertical slider
  static inline float EularRotation = 0;    // 16; rotation slider, degrees

  // The full path of the file, set when the record is first used.
  static inline std::string savePath;

  static bool SaveData();
  // False when the file does not exist or ends before the last field.
  static bool LoadData();

  // Defaults, and the path taken again from the current persistent data folder.
  static void Restart();

 private:
  static void EnsurePath();
  // Why the file could not be read at the last load; while set, saving refuses to replace it.
  static inline std::string unreadable_;
};

}  // namespace qv
