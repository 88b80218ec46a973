#include "shell/app_data.h"

#include <filesystem>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "shell/settings_file.h"

namespace qv {
namespace {

// Every field in file order; `f` is called with a reference to each.
template <class F>
void each_field(F&& f) {
  f(AppData::Version);
  f(AppData::AppRun);
  f(AppData::IsRated);
  f(AppData::FirstTimePlayingQ);
  f(AppData::position.x);
  f(AppData::position.y);
  f(AppData::position.z);
  f(AppData::WelcomPage);
  f(AppData::_12HTimeFormat);
  f(AppData::TimeZone);
  f(AppData::Last_Time_Weth_Data_Colcted);
  f(AppData::Lat);
  f(AppData::Lon);
  for (double& t : AppData::Notifications_Time)
    f(t);
  f(AppData::Map);
  f(AppData::MoonResOptions);
  f(AppData::TempretureType);
  f(AppData::reserved);
  f(AppData::viewAngDelta);
  f(AppData::WeatherDataElements);
  f(AppData::AddedCustomTimeZoneHoures);
  f(AppData::DateDisplayFormat);
  f(AppData::TotalHoursTimeSetup);
  f(AppData::SAFE_AREA);
  f(AppData::language);
  f(AppData::calendar);
  f(AppData::CbodyFlags);
}

}  // namespace

void AppData::SetDefaults() {
  Version = 2.1f;
  AppRun = 0;
  IsRated = 0;
  FirstTimePlayingQ = 0;
  position = {-0.4700623f, 0.7674578f, 0};
  WelcomPage = 0;
  _12HTimeFormat = 0;
  TimeZone = 0;
  Last_Time_Weth_Data_Colcted = 0;
  Lat = 0;
  Lon = 0;
  Notifications_Time = {0, 0, 0};
  Map = 0;
  MoonResOptions = 0;
  TempretureType = 0;
  reserved = 0;
  viewAngDelta = 0;
  WeatherDataElements = 0;
  AddedCustomTimeZoneHoures = 0;
  DateDisplayFormat = 1;
  TotalHoursTimeSetup = 0;
  SAFE_AREA = 0;
  language = -1;
  calendar = 0;
  CbodyFlags = 0;
}

void AppData::EnsureStarted() {
  if (!started_) Restart();
}

void AppData::Restart() {
  started_ = true;
  SetDefaults();
  savePath =
      (std::filesystem::path(engine::Application::persistent_data_path()) / kFileName).string();
  Load();
  AppRun += 1;
  Save();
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
  SettingsFile::Writer w;
  each_field([&](auto& field) { w.put(field); });
  std::string why;
  if (SettingsFile::write(savePath, w.bytes(), &why)) return true;
  engine::Log::warning("Settings not saved, the previous file is kept: " + why);
  return false;
}

bool AppData::Load() {
  SettingsFile::Reader r(SettingsFile::read(savePath, kFileSize));
  each_field([&](auto& field) { r.get(field); });
  return r.ok();
}

}  // namespace qv
