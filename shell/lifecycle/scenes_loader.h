// ScenesLoader: the loading screen of the app's start. It decides whether this process runs the
// app ("Main Scene") or the live wallpaper ("Wallpaper Scene"), loads that scene, keeps its own
// screen (a backdrop and a progress bar) in front of the new scene's main camera while the Sun and
// Moon markers settle, applies the interface language the user or the system chose, fades out,
// raises OnIntroFadedOut, sets LoadingDone and removes itself.
//
// What it does: six steps fill the bar (the scene load, the Sun's and the Moon's longitude and
// latitude settling, and the shell's first frame, which adds its own step); touch control is off
// from its creation until the Moon has settled. A safety stop 10 s after the start finishes the
// loading whatever the settle sequence reached: touch back on, OnIntroFadedOut raised, LoadingDone
// set, the loader gone, so nothing waits for a loading that never ends.
// What it does not do: draw anything itself (the loading scene gives it its sprites and bar), or
// know what the loaded scene holds beyond the objects tagged "Moon", "Sun" and "Main Camera".
//
// Scene contract: one loader on a root object with the loader's camera; `sprites` fade with the
// first one's colour, `progression_bar_ren`'s shared material has the float "_loading_value".
//
//   auto* loader = object->add_component<ScenesLoader>();
//   loader->cam = camera;  loader->sprites = {backdrop, bar};  loader->progression_bar_ren = bar;
//   ...  if (ScenesLoader::LoadingDone) { /* the app's own start-up */ }
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/vec.h"
#include "engine/render/color.h"
#include "map/lerp_animation.h"
#include "shell/loading_state.h"

namespace qv::engine {
class Camera;
class Renderer;
}  // namespace qv::engine

namespace qv {

class ScenesLoader : public engine::Cloneable<ScenesLoader> {
 public:
  static constexpr const char* kMainScene = "Main Scene";
  static constexpr const char* kWallpaperScene = "Wallpaper Scene";
  // Seconds after the start at which the safety stop ends the loading.
  static constexpr double kSafetyStop = 10;

  static inline ScenesLoader* instance = nullptr;
  // Set once the loading screen has faded out (or the safety stop fired); stays set.
  static inline bool& LoadingDone = LoadingState::LoadingDone;
  // Steps done; six in all.
  static inline float& Factorpool = LoadingState::Factorpool;
  // The zoom of the loader's camera, held between 0.82 and InitialeResizeValue.
  static inline float ResizeValue = 3.91f;
  static inline float InitialeResizeValue = 3.91f;
  // The screen's aspect, height / width.
  static inline float Def = 2;
  static inline engine::Vec3 InitialPosition{};
  // The frame in which LoadingDone was set, for the run's log; -1 before.
  static inline int64_t LoadingDoneFrame = -1;

  engine::Camera* cam = nullptr;
  std::vector<engine::Renderer*> sprites;
  engine::Color fir_chi_ori_col{1, 1, 1, 1};
  LerpAnimation LoadingFade;
  engine::Renderer* progression_bar_ren = nullptr;
  float targetV = 0;
  float yVelocity = 0;
  float smoothTime = 0.23f;

  // Marks the process as the live wallpaper; the wallpaper is in the preview exactly when the
  // text is "true".
  static void ActiveWallpaperScene(const std::string& IsPreview);
  // The device's system language is Arabic: LANGUAGE (its first entry) or else LANG starts "ar".
  static bool SystemLanguageIsArabic();

  // The static state back to what a new process starts with.
  static void Reset();

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void on_destroy() override;

 private:
  engine::Routine LoadScene();
  engine::Routine SettleSequence();
  engine::Routine SafetyStop();
  // Touch back on, OnIntroFadedOut and LoadingDone, once.
  void FinishLoading();
  void ApplyLanguage();

  bool finished_ = false;
  bool touch_restored_ = false;
};

}  // namespace qv
