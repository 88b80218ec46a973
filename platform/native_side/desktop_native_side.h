// The app's native side on a desktop: what a phone's activity and live-wallpaper classes do,
// done with the desktop's own means.
//
// What it does, by class and method:
//   activity class (options.activity_class, "LocatinActivity"):
//     "showLocationDialog"()       opens the desktop's location settings (`gnome-control-center
//                                  location`, started without a shell and reaped), or logs that
//                                  this desktop has none to open;
//     "askForRating"()             opens options.rating_url in the browser;
//     "AdvertiseApp"(package id)   opens options.app_page_url_prefix + the id, for an id of
//                                  letters, digits, dots and underscores only (else a log line);
//     "SetCompassActivityState"(1 or 0)  starts or stops HeadingSource::current() and answers
//                                  "onAccuracyChanged" with its accuracy level ("3") or
//                                  "DefaultSignal" with "";
//     "RequestPermission"(title, reason, permission)  answers a granted permission (or one this
//                                  run's --deny decided) from PermissionStore::current(); otherwise
//                                  (not known yet, or denied by the user earlier) asks
//                                  PermissionPrompt::current() and stores what the user says (one
//                                  answer covers both location permissions). Only the location
//                                  permissions are answered, with "OnGrantedAccess" or
//                                  "OnDeniedAccess" and "": the messages name no permission, and a
//                                  denied notification must not switch location off. A permission
//                                  whose prompt is still open is not asked a second time; with no
//                                  prompt installed a log line says so and the answer stays
//                                  unknown;
//   "com.tessaro.wp.WallpaperActivity":
//     "StartService"()             starts the live wallpaper as a program of its own:
//                                  options.wallpaper_program (this process's executable when
//                                  empty) with "--wallpaper" and "--data-dir" and this process's
//                                  data folder as its argv (posix_spawn, no shell; reaped),
//                                  unless the one it started before still runs;
//     static object "wp_engine"    there when options.wallpaper; its "isPreview" is
//                                  options.preview;
//   current activity "moveTaskToBack"(bool): Application::move_task_to_back().
// Answers go to the engine object options.receiver ("AppSettings") through
// World::post_message, when a world exists, so they arrive at the start of the next frame.
// What it does not do: anything for other classes, methods or argument types (false), or keep
// state of its own beyond the open prompts.
//
//   DesktopNativeSideOptions options;
//   options.wallpaper = true;
//   DesktopNativeSide desktop(options);
//   NativeSide* before = NativeSide::install(&desktop);
//   const NativeArg on[] = {int32_t{1}};
//   desktop.call_static("LocatinActivity", "SetCompassActivityState", on);
//   // next frame: AppSettings receives onAccuracyChanged("3")
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/native_side/native_side.h"

namespace qv::platform {

struct DesktopNativeSideOptions {
  // The app's activity class: permissions, prompts, rating.
  std::string activity_class = "LocatinActivity";
  // The engine object that receives the answers.
  std::string receiver = "AppSettings";
  std::string rating_url = "https://qorvane.app/rate";
  // "AdvertiseApp" opens this followed by the package id.
  std::string app_page_url_prefix = "https://qorvane.app/apps/";
  // The program (looked up on PATH unless it names a path) and its arguments that open the
  // desktop's location settings.
  std::vector<std::string> location_settings = {"gnome-control-center", "location"};
  // The process serves the live wallpaper ("wp_engine" is there), and it is shown in the
  // system's preview.
  bool wallpaper = false;
  bool preview = false;
  // The program "StartService" starts as the live wallpaper; empty: this process's own executable.
  std::string wallpaper_program;
};

class DesktopNativeSide final : public NativeSide {
 public:
  DesktopNativeSide();
  explicit DesktopNativeSide(DesktopNativeSideOptions options);

  const DesktopNativeSideOptions& options() const { return options_; }

  bool has_class(std::string_view class_name) const override;
  bool call_static(std::string_view class_name, std::string_view method,
                   std::span<const NativeArg> args) override;
  std::optional<bool> static_object_bool(std::string_view class_name, std::string_view object_field,
                                         std::string_view field) const override;
  bool has_static_object(std::string_view class_name, std::string_view object_field) const override;
  bool call_current_activity(std::string_view method, bool arg) override;

 private:
  using OpenPrompts = std::set<std::string, std::less<>>;

  bool call_activity(std::string_view method, std::span<const NativeArg> args);
  void show_location_settings() const;
  void start_wallpaper() const;
  void advertise_app(const std::string& package) const;
  void set_compass_state(int32_t state) const;
  void request_permission(const std::string& title, const std::string& reason,
                          const std::string& permission);

  DesktopNativeSideOptions options_;
  // The permissions whose prompt is open, one entry for both location permissions; shared with
  // the prompts' answers, which may come after this side is gone.
  std::shared_ptr<OpenPrompts> open_prompts_ = std::make_shared<OpenPrompts>();
};

}  // namespace qv::platform
