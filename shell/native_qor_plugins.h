// NativeQorPlugins: the app's gateway to its native side (platform::NativeSide). Each operation
// calls one static method of one class of that side, fire and forget; answers come back later as
// named messages to the shell's object (AppSettings), delivered at the start of a later frame.
// The two class handles are looked up on first use and kept for the life of the process; a class
// or method the side lacks is one log line (once per method) and nothing else.
//
//   NativeQorPlugins::AskAccessPermission("Location Permission Required", reason,
//                                         "android.permission.ACCESS_FINE_LOCATION");
//   NativeQorPlugins::TriggerCompassState(1);    // compass on; "onAccuracyChanged" follows
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/native_side/native_side.h"

namespace qv {

class NativeQorPlugins {
 public:
  // The system's prompt to switch the device location on.
  static void showLocationDialog();
  // The rating flow for this app.
  static void RateApp();
  // Presents the app with that package id.
  static void CheckThisApp(const std::string& package_name);
  // The compass activity on (1) or off (0).
  static void TriggerCompassState(int32_t State);
  // Asks the user for a permission with a title and a reason.
  static void AskAccessPermission(const std::string& title, const std::string& reason,
                                  const std::string& permission_type);
  // The live-wallpaper flow of this app.
  static void StartWallpaperService();

  // True when this process serves the live wallpaper (the wallpaper class's "wp_engine"), and
  // whether that wallpaper is in the system's preview.
  static bool WallpaperEngineRunning();
  static bool WallpaperIsPreview();
  // Sends the app's task to the back (the current activity's moveTaskToBack(true)).
  static void MoveTaskToBack();

  // Calls of StartWallpaperService so far.
  static inline int32_t count = 0;

  // Forgets the class handles and the count (tests install another side between cases).
  static void Reset();

 private:
  struct ClassHandle {
    const char* name;
    bool looked_up = false;
    bool present = false;
  };
  static bool Resolve(ClassHandle& handle);
  static void Call(ClassHandle& handle, std::string_view method,
                   std::span<const platform::NativeArg> args);

  static ClassHandle ajc4;
  static ClassHandle wallpaper_plugin_handle;
};

}  // namespace qv
