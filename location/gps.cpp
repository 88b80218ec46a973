#include "location/gps.h"

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "location/pinned_place.h"
#include "location/weather_read_target.h"
#include "platform/location/location_service.h"
#include "platform/permissions/permission_store.h"
#include "shell/app_data.h"
#include "shell/app_settings.h"
#include "shell/shell_link.h"
#include "time/tz_data.h"

namespace qv {

using platform::LocationService;
using platform::LocationStatus;

namespace {

using platform::PermissionState;
using platform::PermissionStore;

// What the user answered to the location permission: the place is read only once it is granted.
PermissionState access() {
  return PermissionStore::current().state(PermissionStore::kFineLocation);
}
engine::RoutineWaitAwaiter answered() {
  return engine::until([] { return access() != PermissionState::Unknown; });
}

// The fix, when the service runs and has one: a service in any other state has nothing to read.
std::optional<platform::LocationFix> running_fix() {
  const LocationService& service = LocationService::current();
  if (service.status() != LocationStatus::Running) return std::nullopt;
  return service.last_fix();
}

void take_fix(const platform::LocationFix& fix) {
  GPS::Latitude = static_cast<float>(fix.latitude);
  GPS::Longitude = static_cast<float>(fix.longitude);
  AppData::Lat = GPS::Latitude;
  AppData::Lon = GPS::Longitude;
}

}  // namespace

engine::Routine GPS::StartFreeLocationService() {
  LocationService& service = LocationService::current();
  if (service.reads_the_device()) {
    if (access() == PermissionState::Unknown) co_await answered();
    // A denial ends the read as the denial's answer stops it: silently, nothing read.
    if (access() == PermissionState::Denied) co_return;
  }
  if (service.status() != LocationStatus::Running) {
    service.start();
    int budget = kWaits;
    while (service.status() == LocationStatus::Initializing && budget > 0) {
      --budget;
      co_await engine::seconds(kLocateMeWait);
    }
    if (budget == 0) {
      AppSettings::ShowToast("Location Service Timed Out");
      co_return;
    }
  }
  std::optional<platform::LocationFix> fix = running_fix();
  if (!fix) {
    // A desktop service learns that the user switched location off only when asked; a start
    // refused for that reason gets the plea the button gives when it knows beforehand.
    if (!service.enabled_by_user())
      ShellLink::current().ShowLocationPlea();
    else
      AppSettings::ShowToast("Location Service Failed");
    co_return;
  }
  take_fix(*fix);
  PinnedPlace::Apply(Latitude, Longitude);
  engine::Log::info("the pin is at " + std::to_string(Latitude) + ", " + std::to_string(Longitude) +
                    ", in the zone " + tzData::Current_TimeZoneName);
  AppSettings::ShowToast("Location Updated");
  AppSettings::LocationGranted = true;
}

engine::Routine GPS::StartLocationService(WeatherReadTarget& target) {
  LocationService& service = LocationService::current();
  if (service.reads_the_device()) {
    if (access() == PermissionState::Unknown) co_await answered();
    if (access() == PermissionState::Denied) co_return;
  }
  service.start();
  if (!service.enabled_by_user()) {
    if (AppData::Last_Time_Weth_Data_Colcted != 0) target.ApplyWeather(AppData::Lon, AppData::Lat);
    co_return;
  }
  int budget = kWaits;
  while (service.status() == LocationStatus::Initializing && budget > 0) {
    target.SetDebugMassage("Location Service Status = Initializing");
    co_await engine::seconds(kWeatherWait);
    --budget;
  }
  if (budget < 1) {
    target.SetDebugMassage("Location Service Status = Timed Out");
    co_return;
  }
  std::optional<platform::LocationFix> fix = running_fix();
  if (!fix) {
    target.SetDebugMassage("Location Service Status = Failed");
    co_return;
  }
  take_fix(*fix);
  AppSettings::LocationGranted = true;
  target.ApplyWeather(Longitude, Latitude);
}

void GPS::Reset() {
  Latitude = 0;
  Longitude = 0;
}

}  // namespace qv
