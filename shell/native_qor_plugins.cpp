/*
 * Forwards each app request to a static method on the native side, reporting what is absent in the
 * log instead of failing. The action methods go through Call, which first has Resolve look the
 * class up once and remember the answer. The two wallpaper queries and MoveTaskToBack ask
 * NativeSide directly and use no remembered state.
 */
#include "shell/native_qor_plugins.h"

#include <array>

#include "engine/core/log.h"

namespace qv {

using platform::NativeArg;
using platform::NativeSide;

// The names are passed as they stand to each lookup and call; both flags start false.
NativeQorPlugins::ClassHandle NativeQorPlugins::ajc4{"LocatinActivity"};
NativeQorPlugins::ClassHandle NativeQorPlugins::wallpaper_plugin_handle{
    "com.tessaro.wp.WallpaperActivity"};

// The result is kept even when the class is absent, so the lookup and its warning happen once per
// handle until Reset.
bool NativeQorPlugins::Resolve(ClassHandle& handle) {
  if (!handle.looked_up) {
    handle.looked_up = true;
    handle.present = NativeSide::current().has_class(handle.name);
    if (!handle.present)
      engine::Log::warning(std::string("native side: no class ") + handle.name +
                           "; its operations do nothing");
  }
  return handle.present;
}

// A missing class ends here quietly, as Resolve has logged it. A missing method is logged once
// under a key such as "native-method:LocatinActivity.askForRating".
void NativeQorPlugins::Call(ClassHandle& handle, std::string_view method,
                            std::span<const NativeArg> args) {
  if (!Resolve(handle)) return;
  if (!NativeSide::current().call_static(handle.name, method, args))
    engine::Log::warning_once(
        std::string("native-method:") + handle.name + "." + std::string(method),
        std::string("native side: ") + handle.name + " has no method " + std::string(method) +
            "; the call does nothing");
}

void NativeQorPlugins::showLocationDialog() {
  Call(ajc4, "showLocationDialog", {});
}

void NativeQorPlugins::RateApp() {
  Call(ajc4, "askForRating", {});
}

void NativeQorPlugins::CheckThisApp(const std::string& package_name) {
  // The array must outlive the call, because Call receives just a span over it.
  std::array<NativeArg, 1> args{package_name};
  Call(ajc4, "AdvertiseApp", args);
}

void NativeQorPlugins::TriggerCompassState(int32_t State) {
  std::array<NativeArg, 1> args{State};
  Call(ajc4, "SetCompassActivityState", args);
}

void NativeQorPlugins::AskAccessPermission(const std::string& title, const std::string& reason,
                                           const std::string& permission_type) {
  std::array<NativeArg, 3> args{title, reason, permission_type};
  Call(ajc4, "RequestPermission", args);
}

void NativeQorPlugins::StartWallpaperService() {
  // Counts requests, including those made when the class is absent.
  ++count;
  Call(wallpaper_plugin_handle, "StartService", {});
}

bool NativeQorPlugins::WallpaperEngineRunning() {
  return NativeSide::current().has_static_object(wallpaper_plugin_handle.name, "wp_engine");
}

// False also when there is no value to read, so it does not by itself tell a desktop wallpaper
// from no wallpaper.
bool NativeQorPlugins::WallpaperIsPreview() {
  return NativeSide::current()
      .static_object_bool(wallpaper_plugin_handle.name, "wp_engine", "isPreview")
      .value_or(false);
}

void NativeQorPlugins::MoveTaskToBack() {
  if (!NativeSide::current().call_current_activity("moveTaskToBack", true))
    engine::Log::warning_once("native-method:moveTaskToBack",
                              "native side: the current activity has no moveTaskToBack; the app "
                              "stays in front");
}

// Clearing looked_up makes the next call search again, and warn again if the class is absent; the
// names stay.
void NativeQorPlugins::Reset() {
  count = 0;
  ajc4.looked_up = ajc4.present = false;
  wallpaper_plugin_handle.looked_up = wallpaper_plugin_handle.present = false;
}

}  // namespace qv
