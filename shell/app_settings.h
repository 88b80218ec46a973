// AppSettings: the app shell component of the main and the wallpaper scene, and the object the
// platform side's answers are addressed to by name ("AppSettings"). Through it the rest of the app
// reaches shell services: toasts, the location permission request and its answers, the compass
// accuracy indicator, the interface language switch, and the saved place applied to the pin at the
// end of the first frame.
//
// Start-up (main scene): the loading screen's last step at the end of the first frame, the saved
// body flags, the update notice for a settings file older than 2.1 (4 s after it reaches the
// window queue), the sphere-mapping probe; once the loading screen reports LoadingDone, the
// welcome window until its "exit" was pressed, then the sister-app window once after the rate
// button was pressed, or the rate-me window on every fifth start below 50 while not rated. Every
// window goes through the window queue (ShellLink), one at a time, in that order.
//
// Every frame (main scene): the back key closes the shown window (on the tour's intro or one of
// its pages it skips the tour, which then counts as done), or with none sends the app to the back;
// toasts show one at a time, newest first, each fading in, held (its length / 7 s) and fading out,
// then removing itself from the stack. Pause and resume clear and restore location access by the
// permissions granted. In the wallpaper scene none of these run.
//
// Location permission: HandleLocationAcessRejection asks the platform side for access unless a
// request is in progress or access was already reported in this run; requests are at least 3 s
// apart. The answers OnGrantedAccess / OnDeniedAccess arrive as messages in a later frame; a
// denial stops the weather switch's wait and the locate-me read and puts the weather switch back.
//
// What it does not do: build its windows or the toast (the scene gives it their templates), or
// show the weather debug text.
//
//   AppSettings::HandleLocationAcessRejection("Location Permission Required", "...");
//   AppSettings::ShowToast("Location Updated");      // also logged as "toast: Location Updated"
//   AppSettings::SwitchUIForLanguage();              // English <-> Arabic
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
  // The sphere-mapping probe's answer: the body visualizer turns the Moon's texture a further
  // 180 degrees when set.
  static inline bool SPHERE_MAPPING_SHOULD_FLIP = false;
  // The privacy-policy page the welcome window opens.
  static inline std::string PrivacyPolicyUrl = "https://qorvane.app/privacy";
  // The tour's intro while it is queued or shown (tutshow); the back key on it skips the tour.
  static inline engine::ObjectRef TutorialIntro;
  // The settings version this build writes; a file below it gets the update notice once.
  static constexpr float kVersion = 2.1f;

  // Scene content: window templates whose first child is the window (the tutorial's children 0
  // and 5 are the tutorial and the update notice), and the toast template (its first child is
  // copied; it has a canvas group and a text).
  engine::ObjectRef WelcomePage;
  engine::ObjectRef RatePromo;
  engine::ObjectRef LumetraPromo;
  engine::ObjectRef Tutoriles;
  engine::ObjectRef Toast;

  // The toasts waiting, the one shown on top of those pushed before it; the shown one's place.
  std::vector<std::string> Toasts;
  engine::ObjectRef Toast_instance;
  // The shown toast's opacity, smoothed towards ToastAnimTarg.
  float animToast = 0;
  float animToastVelocity = 0;
  float ToastAnimTarg = 0;
  engine::RoutineHandle coro_toast{};

  // The accuracy indicator: the level shown, its sprite object and the pictures of levels 0..3.
  CompassSignal c_signal = CompassSignal::Default;
  engine::SpriteRenderer* Signal = nullptr;
  std::array<std::shared_ptr<engine::Sprite>, 4> CompassSignals;

  static void SideButtonsVisibility(bool show);
  // Flips the interface between English and Arabic: the language, its digits, and the shown
  // window laid out again.
  static void SwitchUIForLanguage();
  // Opens the tutorial window (child 0 of Tutoriles) when it was never finished or `enforce`.
  static void tutshow(bool enforce);
  void CreateWelcomeWindowOverlay();
  void CreateRateMeWindowOverlay();
  void CreateLumetraPromoOverlay();
  // Sends the app's task to the back (the window is minimised on a desktop).
  static void MoveAppToBackGround();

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
  void update() override;
  void on_pause(bool paused) override;
  void on_destroy() override;
  bool on_message(std::string_view method, const std::string& text) override;

  // The static state back to what a new process starts with.
  static void Reset();

 private:
  engine::Routine WaitForLocateinUpdate(std::string title, std::string reason);
  engine::Routine Wait_ToTurnOnLocatMeAgain();
  engine::Routine UpdateLonLat();
  engine::Routine CompleteSceneLoading();
  engine::Routine WaitUntilLodaingIsDone();
  engine::Routine SphereMappingProbe();
  engine::Routine ToastRoutine(size_t index);
  void BodyFlagsUpdated();
  void ShowNextToast();
  // Queues the first child of `holder`; the copy, or none without a template or a queue.
  engine::Object* QueueWindow(const engine::ObjectRef& holder, int child, float delay);
  engine::Routine ShowSignalLater(int32_t level);
  void ShowSignal(int32_t level);
};

}  // namespace qv
