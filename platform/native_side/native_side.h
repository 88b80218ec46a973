// The app's native side: the few classes beside the engine that do what the engine cannot (ask
// for a permission, open the system's location settings or the store, switch the compass, start
// the live wallpaper), reached as on a phone: a class found by name, a static method of it called
// by name with its arguments, fire and forget.
//
// What it does: an interface over those calls. A call returns at once; answers come back later as
// named messages to an engine object (World::post_message), delivered at the start of a later
// frame, never inside the call. A call whose class or method (name and argument types) the side
// lacks returns false and does nothing.
// What it does not do: log a lacking class or method (the caller knows what it asked for and logs
// once), or run anything off the main thread.
//
// The app reaches the side through NativeSide::current(), which is a DesktopNativeSide with its
// default options unless the app or a test has installed another one:
//
//   NativeSide& side = NativeSide::current();
//   const NativeArg args[] = {std::string("com.tessaro.lumetra")};
//   if (!side.call_static("LocatinActivity", "AdvertiseApp", args)) Log::warning_once(...);
//   bool wallpaper = side.has_static_object(NativeSide::kWallpaperClass, "wp_engine");
//   FakeNativeSide fake;
//   NativeSide* before = NativeSide::install(&fake);   // ... NativeSide::install(before);
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace qv::platform {

// One argument of a call: a text, a 32-bit integer or a boolean.
using NativeArg = std::variant<std::string, int32_t, bool>;

class NativeSide {
 public:
  // The live wallpaper's class.
  static constexpr std::string_view kWallpaperClass = "com.tessaro.wp.WallpaperActivity";

  virtual ~NativeSide() = default;

  virtual bool has_class(std::string_view class_name) const = 0;
  // Calls a static method; false when the side lacks the class or the method.
  virtual bool call_static(std::string_view class_name, std::string_view method,
                           std::span<const NativeArg> args) = 0;
  // A static object field of a class and a bool field of that object ("wp_engine", "isPreview");
  // nullopt when the object or its field is absent.
  virtual std::optional<bool> static_object_bool(std::string_view class_name,
                                                 std::string_view object_field,
                                                 std::string_view field) const = 0;
  virtual bool has_static_object(std::string_view class_name,
                                 std::string_view object_field) const = 0;
  // A method of the current activity with one bool argument (moveTaskToBack(true)); false when
  // the activity lacks it.
  virtual bool call_current_activity(std::string_view method, bool arg) = 0;

  // The side in use.
  static NativeSide& current();
  // Installs `side` (not owned; nullptr restores the desktop default) and returns the one
  // installed before (nullptr when that was the default).
  static NativeSide* install(NativeSide* side);
};

}  // namespace qv::platform
