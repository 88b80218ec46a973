// AppSettings: the app shell component of the main and the wallpaper scene, and the object the
// platform side's answers are addressed to by name ("AppSettings"). Through it the rest of the app
// reaches shell services: toasts, the location permission request and its answers, the compass
// accuracy indicator, and the saved place applied to the pin at the end of the first frame.
//
// Location permission: HandleLocationAcessRejection asks the platform side for access unless a
// request is in progress or access was already reported in this run; requests are at least 3 s
// apart. The answers OnGrantedAccess / OnDeniedAccess arrive as messages in a later frame; a
// denial stops the weather switch's wait and the locate-me read and puts the weather switch back.
//
// What it does not do (yet): the start-up windows, the toast stack's display, pause handling and
// the language switch; a toast is one log line ("toast: ...") for now.
//
//   AppSettings::HandleLocationAcessRejection("Location Permission Required", "...");
//   AppSettings::ShowToast("Location Updated");
//   engine::World::current().post_message("AppSettings", "OnGrantedAccess", "");
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/routine.h"

namespace qv::engine {
class Sprite;
class SpriteRenderer;
}  // namespace qv::engine

namespace qv {

enum class CompassSignal : int32_t { Default = 0, Low = 1, Medium = 2, High = 3 };

class AppSettings : public engine::Cloneable<AppSettings> {
 public:
  // The name of the shell's object, to which the platform side sends its answers.
  static constexpr const char* kObjectName = "AppSettings";

  static inline AppSettings* instance = nullptr;
  // True when the process serves the live wallpaper: per-frame texts, events and pause duties
  // are skipped then.
  static inline bool ItIsAwallpaper = false;
  // The smoothing time of the body markers and the body visualizer, seconds; the live wallpaper
  // sets it to 0 so the markers follow the sky without lag.
  static inline float Sun_Moon_SmoothedSpeed = 0.05f;
  // True while a full-screen menu or window (a dialog, the settings panel, the tutorial) is
  // open; those set and clear it.
  static inline bool LayoutMenuIsShowing = false;
  // True while the interface is laid out for Arabic.
  static inline bool UIElemntsLanguageFlipped = false;
  // The buttons along the screen's sides, which open windows hide while they show.
  static inline std::vector<engine::ObjectRef> SideButtons;
  // The holder of the Moon events panel's template (its first child), which the Moon events
  // buttons open through the window queue.
  static inline engine::ObjectRef MoonEventCalobj;
  // True once the platform side or a successful read reported location access in this run.
  static inline bool LocationGranted = false;
  // The permission request in progress (at most one).
  static inline engine::RoutineHandle LocateinUpdateCorotien{};
  // The last compass accuracy level the platform side reported.
  static inline int32_t CompassAccuracy = 0;

  // The accuracy indicator: the level shown, its sprite object and the pictures of levels 0..3.
  CompassSignal c_signal = CompassSignal::Default;
  engine::SpriteRenderer* Signal = nullptr;
  std::array<std::shared_ptr<engine::Sprite>, 4> CompassSignals;

  static void SideButtonsVisibility(bool show);

  // Starts a permission request with this explanation unless one is in progress.
  static void HandleLocationAcessRejection(const std::string& title, const std::string& reason);
  // The answers to a location permission request; the text is ignored.
  static void OnGrantedAccess(const std::string& text);
  static void OnDeniedAccess(const std::string& text);
  // Asks for "android.permission.ACCESS_FINE_LOCATION" or "...ACCESS_COARSE_LOCATION" (the
  // coarse one only while the fine one is not granted); answered by OnGrantedAccess /
  // OnDeniedAccess.
  static void AskPermission(const std::string& permissoin_type);
  // After 1 s, runs the control buttons' locate-me action again.
  static void StartTurnOnLocatMeAgain();
  // Queues a short message for the user.
  static void ShowToast(const std::string& msg);
  // The compass accuracy: a decimal level 0..3 (anything else counts as 0), shown 0.1 s later.
  void onAccuracyChanged(const std::string& Accuracy);
  // The indicator back to its default picture at once.
  void DefaultSignal(const std::string& val);

  void awake() override;
  void start() override;
  void on_destroy() override;
  bool on_message(std::string_view method, const std::string& text) override;

  // The static state back to what a new process starts with.
  static void Reset();

 private:
  engine::Routine WaitForLocateinUpdate(std::string title, std::string reason);
  engine::Routine Wait_ToTurnOnLocatMeAgain();
  engine::Routine UpdateLonLat();
  engine::Routine ShowSignalLater(int32_t level);
  void ShowSignal(int32_t level);
};

}  // namespace qv
