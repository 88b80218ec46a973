#include "shell/app_settings.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/sprite.h"
#include "platform/permissions/permission_store.h"
#include "shell/button_switches.h"
#include "shell/native_qor_plugins.h"
#include "shell/shell_link.h"

namespace qv {
namespace {

constexpr const char* kFineLocation = "android.permission.ACCESS_FINE_LOCATION";
constexpr const char* kCoarseLocation = "android.permission.ACCESS_COARSE_LOCATION";

void stop_if_running(engine::RoutineHandle& handle) {
  if (handle && engine::World::exists()) engine::World::current().routines().stop(handle);
  handle = {};
}

// The level the text names: a decimal 0..3; anything else is the default level, 0.
int32_t accuracy_level(const std::string& text) {
  int32_t level = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
  if (error != std::errc{} || end != text.data() + text.size() || level < 0 || level > 3) {
    engine::Log::warning("compass accuracy \"" + text +
                         "\" is not a level from 0 to 3; shown as 0");
    return 0;
  }
  return level;
}

}  // namespace

void AppSettings::awake() {
  if (!instance) instance = this;
}

void AppSettings::on_destroy() {
  if (instance == this) instance = nullptr;
}

void AppSettings::start() {
  if (!ItIsAwallpaper) start_routine(UpdateLonLat());
}

engine::Routine AppSettings::UpdateLonLat() {
  co_await engine::end_of_frame();
  ShellLink::current().UpdateLonLatFromSavedData();
}

void AppSettings::SideButtonsVisibility(bool show) {
  for (const engine::ObjectRef& b : SideButtons)
    if (engine::Object* o = b.get()) o->set_active(show);
}

void AppSettings::HandleLocationAcessRejection(const std::string& title,
                                               const std::string& reason) {
  if (LocateinUpdateCorotien) return;
  if (!instance) {
    // No shell in this scene to keep the requests apart: ask once, without the spacing.
    if (!LocationGranted) NativeQorPlugins::AskAccessPermission(title, reason, kFineLocation);
    return;
  }
  LocateinUpdateCorotien = instance->start_routine(instance->WaitForLocateinUpdate(title, reason));
}

engine::Routine AppSettings::WaitForLocateinUpdate(std::string title, std::string reason) {
  if (!LocationGranted) NativeQorPlugins::AskAccessPermission(title, reason, kFineLocation);
  co_await engine::seconds(3);
  LocateinUpdateCorotien = {};
}

void AppSettings::OnGrantedAccess(const std::string&) {
  LocationGranted = true;
}

void AppSettings::OnDeniedAccess(const std::string&) {
  LocationGranted = false;
  ButtonSwitches::ShowWeatherFactor = 1;
  stop_if_running(ButtonSwitches::WaitForPermissionResponse_C);
  stop_if_running(ButtonSwitches::StartFreeLocationService_C);
}

void AppSettings::AskPermission(const std::string& permissoin_type) {
  static constexpr const char* kTitle = "Location Permission Required";
  static constexpr const char* kReason =
      "The Permission to access this device location is needed to pin point your location on the "
      "map";
  if (permissoin_type == kFineLocation) {
    NativeQorPlugins::AskAccessPermission(kTitle, kReason, kFineLocation);
  } else if (permissoin_type == kCoarseLocation) {
    if (!platform::PermissionStore::current().granted(kFineLocation))
      NativeQorPlugins::AskAccessPermission(kTitle, kReason, kCoarseLocation);
  } else {
    engine::Log::warning("AskPermission: \"" + permissoin_type + "\" is not a location permission");
  }
}

void AppSettings::StartTurnOnLocatMeAgain() {
  if (!instance) {
    ShellLink::current().LocateMeFunction();
    return;
  }
  instance->start_routine(instance->Wait_ToTurnOnLocatMeAgain());
}

engine::Routine AppSettings::Wait_ToTurnOnLocatMeAgain() {
  co_await engine::seconds(1);
  ShellLink::current().LocateMeFunction();
}

void AppSettings::ShowToast(const std::string& msg) {
  engine::Log::toast(msg);
}

void AppSettings::onAccuracyChanged(const std::string& Accuracy) {
  CompassAccuracy = accuracy_level(Accuracy);
  start_routine(ShowSignalLater(CompassAccuracy));
}

engine::Routine AppSettings::ShowSignalLater(int32_t level) {
  co_await engine::seconds(0.1);
  ShowSignal(level);
}

void AppSettings::DefaultSignal(const std::string&) {
  ShowSignal(0);
}

void AppSettings::ShowSignal(int32_t level) {
  c_signal = static_cast<CompassSignal>(level);
  if (Signal && CompassSignals[static_cast<size_t>(level)])
    Signal->set_sprite(CompassSignals[static_cast<size_t>(level)]);
}

bool AppSettings::on_message(std::string_view method, const std::string& text) {
  if (method == "OnGrantedAccess") {
    OnGrantedAccess(text);
  } else if (method == "OnDeniedAccess") {
    OnDeniedAccess(text);
  } else if (method == "onAccuracyChanged") {
    onAccuracyChanged(text);
  } else if (method == "DefaultSignal") {
    DefaultSignal(text);
  } else if (method == "AskPermission") {
    AskPermission(text);
  } else {
    return false;
  }
  return true;
}

void AppSettings::Reset() {
  instance = nullptr;
  ItIsAwallpaper = false;
  Sun_Moon_SmoothedSpeed = 0.05f;
  LayoutMenuIsShowing = false;
  UIElemntsLanguageFlipped = false;
  SideButtons.clear();
  MoonEventCalobj = {};
  LocationGranted = false;
  LocateinUpdateCorotien = {};
  CompassAccuracy = 0;
}

}  // namespace qv
