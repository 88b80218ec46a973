/*
 * Runs the start-up as three routines beside a per-frame update: one loads the scene, one follows
 * the markers until they settle, and one limits the time. They share Factorpool, which counts
 * steps; update() eases it into targetV, and the settle sequence waits on targetV before it fades,
 * so the fade depends on update() running. The sequence and the time limit both end in
 * FinishLoading(), where finished_ lets the closing work happen once.
 */
#include "shell/lifecycle/scenes_loader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "map/celestial_bodies.h"
#include "shell/app_data.h"
#include "shell/app_events.h"
#include "shell/app_settings.h"
#include "shell/commons.h"
#include "shell/lifecycle/wallpaper_manager.h"
#include "shell/native_qor_plugins.h"

namespace qv {
namespace {

constexpr float kSettled = 0.9f;  // a smoothing velocity below this counts as settled
constexpr float kSteps = 5.9f;    // the bar's full length in steps (six steps end just past it)
constexpr float kMinResize = 0.82f;
constexpr float kFadeSpeed = 4.5f;

// The body's marker smoothing, or none while the markers have not made it yet.
const SmoothProperties* smoothing(CbodyName body) {
  auto it = CelestialBodies::cbody_smooth_values.find(+body);
  return it == CelestialBodies::cbody_smooth_values.end() ? nullptr : &it->second;
}

bool lon_settled(CbodyName body) {
  // A body without smoothing values counts as not settled, so the waits hold until the markers
  // have made them.
  const SmoothProperties* s = smoothing(body);
  return s && std::abs(s->lonS.velocity) < kSettled;
}

bool lat_settled(CbodyName body) {
  const SmoothProperties* s = smoothing(body);
  return s && std::abs(s->LatS.velocity) < kSettled;
}

std::string seconds_text(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", s);
  return text;
}

bool starts_arabic(const char* value) {
  return value && std::string_view(value).substr(0, 2) == "ar";
}

}  // namespace

void ScenesLoader::awake() {
  instance = this;
  // The routines started in start() belong to this object, so it has to outlive the scene load
  // that one of them asks for.
  object().keep_across_loads();
  engine::Time::set_target_frame_rate(60);
  Commons::DisableAllTouchControl = true;
}

void ScenesLoader::on_destroy() {
  if (instance == this) instance = nullptr;
}

void ScenesLoader::start() {
  InitialPosition = transform().position();
  InitialeResizeValue = ResizeValue;
  if (!sprites.empty() && sprites.front()->shared_material())
    fir_chi_ori_col = sprites.front()->shared_material()->get_color("_Color");
  // Asked before the scene load resumes, so the right scene is loaded.
  if (NativeQorPlugins::WallpaperEngineRunning()) {
    engine::Log::info("We have wallpaper-------------------------------");
    ActiveWallpaperScene(NativeQorPlugins::WallpaperIsPreview() ? "true" : "false");
  } else {
    engine::Log::info("We don't have wallpaper-------------------------");
  }
  start_routine(LoadScene());
  start_routine(SettleSequence());
  start_routine(SafetyStop());
}

void ScenesLoader::ActiveWallpaperScene(const std::string& is_preview) {
  AppSettings::ItIsAwallpaper = true;
  WallpaperManager::IsPreview = is_preview == "true";
  engine::Log::info(
      "-----------------------------------ActiveWallpaperScene called but maybe too late ?");
}

bool ScenesLoader::SystemLanguageIsArabic() {
  // LANGUAGE is a priority list ("ar:en"); when set it wins over LANG.
  const char* language = std::getenv("LANGUAGE");
  if (language && *language) return starts_arabic(language);
  return starts_arabic(std::getenv("LANG"));
}

engine::Routine ScenesLoader::LoadScene() {
  // The wallpaper flag is read after this wait, so a call to ActiveWallpaperScene() that arrives
  // in the meantime still decides the scene. A later one no longer does.
  co_await engine::seconds(0.03);
  Factorpool += 1;
  engine::SceneManager::load_scene(AppSettings::ItIsAwallpaper ? kWallpaperScene : kMainScene);
}

engine::Routine ScenesLoader::SettleSequence() {
  co_await engine::until(
      [] { return engine::Object::find_with_tag("Moon") && engine::Object::find_with_tag("Sun"); });
  engine::Log::info(engine::SceneManager::active_scene() + " is up in frame " +
                    std::to_string(engine::Time::frame_count()) + ", " +
                    seconds_text(engine::Time::realtime_since_startup()) + " after the start");
  // The waits run one after another, so the steps are counted in this order: a Moon that settles
  // before the Sun adds nothing until its turn comes.
  co_await engine::until([] { return lon_settled(CbodyName::Sun); });
  Factorpool += 1;
  co_await engine::until([] { return lat_settled(CbodyName::Sun); });
  Factorpool += 1;
  // The loader's own camera goes off and its screen moves under the new main camera, 0.1 in front
  // of it, so it keeps covering the scene while the Moon settles.
  if (cam) cam->set_enabled(false);
  if (engine::Object* main_camera = engine::Object::find("Main Camera")) {
    transform().set_parent(&main_camera->transform(), false);
    transform().set_local_position({0, 0, 0.1f});
  }
  if (!AppSettings::ItIsAwallpaper) ApplyLanguage();
  co_await engine::until([] { return lon_settled(CbodyName::Moon); });
  Factorpool += 1;
  co_await engine::until([] { return lat_settled(CbodyName::Moon); });
  Factorpool += 1;
  Commons::DisableAllTouchControl = false;
  touch_restored_ = true;
  // This needs all six steps: five bring the bar to 5 / 5.9 = 0.85 at most, six to 6 / 5.9 = 1.02.
  // The shell's own step is therefore waited for here, without a check of its own.
  co_await engine::until([this] { return targetV > 0.98f; });
  co_await engine::seconds(0.3);
  // Raising the gate makes update() fade the sprites; the sequence goes on once the gate is down
  // again.
  LoadingFade.LerpGate = true;
  co_await engine::until([this] { return !LoadingFade.LerpGate; });
  FinishLoading();
  co_await engine::seconds(0.3);
  engine::Object::destroy(&object());
}

engine::Routine ScenesLoader::SafetyStop() {
  co_await engine::seconds(kSafetyStop);
  // The sequence may already be in its last 0.3 s, finished at 9.9 s for example. Then there is no
  // warning and FinishLoading() returns at once.
  if (!finished_) engine::Log::warning("the loading screen was stopped after 10 s");
  FinishLoading();
  engine::Object::destroy(&object());
}

// Touch is given back only if the sequence has not done so, since other code may have switched it
// off again by then. LoadingDone is set after OnIntroFadedOut() returns.
void ScenesLoader::FinishLoading() {
  if (finished_) return;
  finished_ = true;
  // The safety stop can come before the Moon settled: touch must not stay off for good.
  if (!touch_restored_) Commons::DisableAllTouchControl = false;
  touch_restored_ = true;
  AppEvents::OnIntroFadedOut();
  LoadingDone = true;
  LoadingDoneFrame = engine::Time::frame_count();
  engine::Log::info("loading done in frame " + std::to_string(LoadingDoneFrame) + ", " +
                    seconds_text(engine::Time::realtime_since_startup()) + " after the start");
}

void ScenesLoader::ApplyLanguage() {
  if (AppData::language == -1 && SystemLanguageIsArabic()) AppData::language = 0;
  // Language 0 is Arabic. The flipped flag keeps an interface that is already Arabic from being
  // switched a second time.
  if (AppData::language == 0 && !AppSettings::UIElemntsLanguageFlipped)
    AppSettings::SwitchUIForLanguage();
}

void ScenesLoader::update() {
  // The inner max keeps the upper limit from falling below the lower one, which std::clamp does
  // not allow: a start value of 0.5 pins the zoom to 0.82.
  ResizeValue = std::clamp(ResizeValue, kMinResize, std::max(kMinResize, InitialeResizeValue));
  const int w = engine::Application::screen_width(), h = engine::Application::screen_height();
  if (w > 0 && h > 0) Def = static_cast<float>(h) / static_cast<float>(w);
  if (cam) cam->orthographic_size = Def * ResizeValue;

  if (LoadingFade.LerpGate) {
    engine::Color clear = fir_chi_ori_col;
    clear.a = 0;
    const engine::Color c = LoadingFade.LerpColor(fir_chi_ori_col, clear, kFadeSpeed);
    for (engine::Renderer* r : sprites)
      if (r && r->shared_material()) r->shared_material()->set_color("_Color", c);
  }

  // The smoothing needs a double to write to, so the float member is copied out and back to carry
  // the speed into the next frame. The target stays near 1, far below half a turn, so the angle
  // version moves straight towards it.
  double velocity = yVelocity;
  targetV = static_cast<float>(
      Commons::SmoothDampAngle(targetV, Factorpool / kSteps, velocity, smoothTime));
  yVelocity = static_cast<float>(velocity);
  if (progression_bar_ren && progression_bar_ren->shared_material())
    progression_bar_ren->shared_material()->set_float("_loading_value", targetV);
}

void ScenesLoader::Reset() {
  instance = nullptr;
  LoadingState::Reset();
  ResizeValue = 3.91f;
  InitialeResizeValue = 3.91f;
  Def = 2;
  InitialPosition = {};
  LoadingDoneFrame = -1;
}

}  // namespace qv
