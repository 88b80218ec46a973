#include "shell/app_data.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include "engine/core/application.h"
#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "shell/settings_file.h"

namespace qv {
namespace {

using engine::DateTime;

// The domains of the fields, as the app reads them. A file is only bytes: whatever a damaged or
// foreign file holds must not reach the clock, the map or the counters.

auto any = [](auto) { return true; };
auto finite = [](double v) { return std::isfinite(v); };
// Whole values lo..hi: the enumerations and flags.
auto from_to = [](int32_t lo, int32_t hi) {
  return [lo, hi](int32_t v) { return v >= lo && v <= hi; };
};
// lo..hi, and finite (NaN fails both comparisons).
auto within = [](double lo, double hi) {
  return [lo, hi](double v) { return v >= lo && v <= hi; };
};

// The pin is a point of the map plane (z is carried along, the conversions ignore it). The disc
// spans a few world units about the scene's origin; a coordinate past this is no place on it.
constexpr double kMaxPinCoordinate = 100;

// The settings panel keeps the custom hours within 27 hours of the device zone's offset, and zone
// offsets lie between −12 and +14 hours; it steps them by quarter hours.
auto custom_zone_hours = [](float h) {
  return h > -41.0f && h < 39.0f && std::floor(h * 4) == h * 4;
};

// The clock shows the device's present plus the correction, then the zone offset and the custom
// hours on top: the corrected present must stay on the calendar (years 1–9999) with room for them.
auto clock_correction = [](double hours) {
  if (!std::isfinite(hours)) return false;
  try {
    const DateTime now = DateTime::utc_now();
    now.add_hours(hours - 72);
    now.add_hours(hours + 72);
    return true;
  } catch (const std::out_of_range&) {
    return false;
  }
};

// Seconds since 1970 of the last weather download, or 0 for never. A moment ahead of the device's
// clock (a clock that was set wrong, or garbage) would keep the cache "fresh" for ever; a day of
// slack allows for a clock corrected back a little.
auto weather_time = [](double t) {
  if (t == 0) return true;
  const DateTime epoch(1970, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc);
  return t > 0 && t <= (DateTime::utc_now() - epoch).total_seconds() + 86400;
};

// Every field in file order; `f` is called with a reference to each, its name, its default and its
// domain.
template <class F>
void each_field(F&& f) {
  using I = int32_t;
  f(AppData::Version, "Version", 2.1f, finite);
  f(AppData::AppRun, "AppRun", I{0}, from_to(0, std::numeric_limits<I>::max()));
  f(AppData::IsRated, "IsRated", I{0}, from_to(0, 2));
  f(AppData::FirstTimePlayingQ, "FirstTimePlayingQ", I{0}, from_to(0, 1));
  f(AppData::position.x, "position.x", -0.4700623f, within(-kMaxPinCoordinate, kMaxPinCoordinate));
  f(AppData::position.y, "position.y", 0.7674578f, within(-kMaxPinCoordinate, kMaxPinCoordinate));
  f(AppData::position.z, "position.z", 0.0f, within(-kMaxPinCoordinate, kMaxPinCoordinate));
  f(AppData::WelcomPage, "WelcomPage", I{0}, from_to(0, 1));
  f(AppData::_12HTimeFormat, "_12HTimeFormat", I{0}, any);  // 0 = 12-hour, any other = 24-hour
  f(AppData::TimeZone, "TimeZone", I{0}, from_to(0, 2));
  f(AppData::Last_Time_Weth_Data_Colcted, "Last_Time_Weth_Data_Colcted", 0.0, weather_time);
  f(AppData::Lat, "Lat", 0.0f, within(-90, 90));
  f(AppData::Lon, "Lon", 0.0f, within(-180, 180));
  f(AppData::Notifications_Time[0], "Notifications_Time[0]", 0.0, finite);
  f(AppData::Notifications_Time[1], "Notifications_Time[1]", 0.0, finite);
  f(AppData::Notifications_Time[2], "Notifications_Time[2]", 0.0, finite);
  f(AppData::Map, "Map", I{0}, from_to(0, 1));
  f(AppData::MoonResOptions, "MoonResOptions", I{0}, from_to(0, 1));
  f(AppData::TempretureType, "TempretureType", I{0}, from_to(0, 1));
  f(AppData::reserved, "reserved", I{0}, any);  // carried bit for bit
  f(AppData::viewAngDelta, "viewAngDelta", 0.0f, finite);
  f(AppData::WeatherDataElements, "WeatherDataElements", I{0},
    from_to(0, std::numeric_limits<I>::max()));
  f(AppData::AddedCustomTimeZoneHoures, "AddedCustomTimeZoneHoures", 0.0f, custom_zone_hours);
  f(AppData::DateDisplayFormat, "DateDisplayFormat", I{1}, from_to(0, 1));
  f(AppData::TotalHoursTimeSetup, "TotalHoursTimeSetup", 0.0, clock_correction);
  f(AppData::SAFE_AREA, "SAFE_AREA", I{0}, from_to(0, 1));
  f(AppData::language, "language", I{-1}, from_to(-1, 1));
  f(AppData::calendar, "calendar", I{0}, from_to(0, 1));
  // The seven body bits: Moon 1, Venus 2, Mercury 4, Sun 8, Mars 16, Jupiter 32, Saturn 64.
  f(AppData::CbodyFlags, "CbodyFlags", I{0}, from_to(0, 127));
}

}  // namespace

void AppData::SetDefaults() {
  each_field([](auto& field, const char*, auto fallback, auto&&) { field = fallback; });
}

void AppData::EnsureStarted() {
  if (!started_) Restart();
}

void AppData::Restart() {
  started_ = true;
  unreadable_.clear();
  SetDefaults();
  savePath =
      (std::filesystem::path(engine::Application::persistent_data_path()) / kFileName).string();
  Load();
  // The count of starts stops at its largest value instead of overflowing, so what a start saves
  // the next one reads back.
  if (AppRun < std::numeric_limits<int32_t>::max()) AppRun += 1;
  // A file that could not be read is kept as it is; the load has said so.
  if (unreadable_.empty()) Save();
}

bool AppData::SaveData() {
  EnsureStarted();
  return Save();
}

bool AppData::LoadData() {
  EnsureStarted();
  return Load();
}

bool AppData::Save() {
  if (!unreadable_.empty()) {
    engine::Log::warning("Settings not saved: " + savePath +
                         " could not be read at the start and is kept as it is (" + unreadable_ +
                         ")");
    return false;
  }
  SettingsFile::Writer w;
  each_field([&](auto& field, const char*, auto, auto&&) { w.put(field); });
  std::string why;
  if (SettingsFile::write(savePath, w.bytes(), &why)) return true;
  engine::Log::warning("Settings not saved, the previous file is kept: " + why);
  return false;
}

bool AppData::Load() {
  SettingsFile::Contents c = SettingsFile::read(savePath, kFileSize);
  if (c.status == SettingsFile::Contents::Status::Unreadable) {
    if (unreadable_.empty())
      engine::Log::warning("Settings file " + savePath + " cannot be read (" + c.error +
                           "): running on the defaults, and the file will not be replaced");
    unreadable_ = c.error.empty() ? "unreadable" : c.error;
  } else {
    // Read now (or gone): saving may replace it again.
    unreadable_.clear();
  }
  SettingsFile::Reader r(std::move(c.bytes));
  each_field([&](auto& field, const char* name, auto fallback, auto&& valid) {
    r.get(field, name, valid, fallback);
  });
  for (const std::string& why : r.rejected())
    engine::Log::warning("Settings file " + std::string(kFileName) + ": " + why);
  // The map's turn is kept within one turn, the same rotation: a float that has grown by many
  // turns has lost the precision small drags need.
  viewAngDelta = std::fmod(viewAngDelta, 360.0f);
  return r.ok() && c.status == SettingsFile::Contents::Status::Read;
}

}  // namespace qv
