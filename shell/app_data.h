// AppData: the settings record of "QorS.sdat" in the persistent data folder, one per process.
//
// Every part of the app reads and writes the fields directly and calls SaveData() to keep a
// change. The file is the 34 fields below in this order, little-endian, 136 bytes, no header
// (offsets in the comments). On its first use in a process the record takes its defaults, loads
// what the file has (a short or older file keeps the fields it holds, the rest keep their
// defaults), counts the start in `AppRun` and saves. The host calls EnsureStarted() before the
// first scene loads; SaveData() and LoadData() also start the record if nobody has yet.
//
// A file is only bytes, so the load checks each field against what the app can use (the ranges in
// the comments below: enumerations, flags, finite numbers, places on the map, a clock that stays on
// the calendar); a value outside takes the field's default and a log line names the field. The
// map's turn is kept within one turn. A file that is there but cannot be read (no permission, an
// I/O error, a folder or FIFO in its place) is never replaced: the run goes on with the defaults in
// memory, the log says so once, and every SaveData() returns false.
//
// Saving replaces the file as a whole through a temporary file (see SettingsFile), so a failed
// save leaves the old file as it was; it returns false and logs why, and the record in memory
// stays as it is.
//
//   AppData::EnsureStarted();
//   AppData::TempretureType = 1;
//   if (!AppData::SaveData()) ...   // the old file is still there
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/vec.h"

namespace qv {

class AppData {
 public:
  static constexpr const char* kFileName = "QorS.sdat";
  static constexpr size_t kFileSize = 136;

  // Offset in the file; meaning; what a load accepts.
  static inline float Version = 2.1f;  // 0; below 2.1 starts the update notice; finite
  static inline int32_t AppRun = 0;  // 4; process starts that used the settings; 0 ≤ n < 2^31−1
  static inline int32_t IsRated = 0;            // 8; 0 not rated, 1 rate pressed, 2 promo shown
  static inline int32_t FirstTimePlayingQ = 0;  // 12; 1 once the tutorial has been finished; 0/1
  // 16, 20, 24; the pin, a point of the map plane; each coordinate within ±100
  static inline engine::Vec3 position{-0.4700623f, 0.7674578f, 0};
  static inline int32_t WelcomPage = 0;      // 28; 1 once the welcome was acknowledged; 0/1
  static inline int32_t _12HTimeFormat = 0;  // 32; 0 = 12-hour clock, else 24-hour; any
  static inline int32_t TimeZone = 0;        // 36; 0 local (+ custom), 1 UTC, 2 the pin's zone
  // 40; Unix seconds; 0 = never; else not after the device's clock (a day's slack)
  static inline double Last_Time_Weth_Data_Colcted = 0;
  static inline float Lat = 0;  // 48; last device latitude, degrees; −90..90
  static inline float Lon = 0;  // 52; last device longitude, degrees; −180..180
  static inline std::array<double, 3> Notifications_Time{};  // 56, 64, 72; carried only; finite
  static inline int32_t Map = 0;                             // 80; map picture 0 or 1
  static inline int32_t MoonResOptions = 0;                  // 84; stored only; 0/1
  static inline int32_t TempretureType = 0;                  // 88; 0 °C, 1 °F
  static inline int32_t reserved = 0;                        // 92; written back exactly as read
  // 96; accumulated map rotation, degrees; finite, reduced to within one turn
  static inline float viewAngDelta = 0;
  static inline int32_t WeatherDataElements = 0;  // 100; records in the weather cache; ≥ 0
  // 104; hours added to local time in mode 0; quarter hours, −41 < h < 39
  static inline float AddedCustomTimeZoneHoures = 0;
  static inline int32_t DateDisplayFormat = 1;  // 108; 0 month first, 1 day first
  // 112; the user's clock correction, hours; finite, the corrected present within years 1–9999
  static inline double TotalHoursTimeSetup = 0;
  static inline int32_t SAFE_AREA = 0;   // 120; 0 keep inside the safe area, 1 whole screen
  static inline int32_t language = -1;   // 124; -1 not chosen, 0 Arabic, 1 English
  static inline int32_t calendar = 0;    // 128; 0 Gregorian, 1 Hijri
  static inline int32_t CbodyFlags = 0;  // 132; shown bodies as bits (0..127), 0 = none saved

  // The full path of the file, set when the record is first used.
  static inline std::string savePath;

  // Writes the whole record; false when the file could not be replaced, or must not be because it
  // could not be read.
  static bool SaveData();
  // Reads the fields in file order, each stored as soon as it is read (a value out of its range
  // as the field's default); the first one the file lacks (or any read failure) ends the load
  // quietly. True when the whole record was read.
  static bool LoadData();

  // The first use in this process: defaults, path, load, AppRun += 1, save. Later calls do nothing.
  static void EnsureStarted();
  // Runs the first use again as a new process would, in the current persistent data folder
  // (tests, and a host that switches data folders).
  static void Restart();
  static bool Started() { return started_; }

 private:
  static void SetDefaults();
  static bool Save();
  static bool Load();
  static inline bool started_ = false;
  // Why the file could not be read at the last load; while set, saving refuses to replace it.
  static inline std::string unreadable_;
};

}  // namespace qv
