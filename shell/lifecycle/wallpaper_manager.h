// WallpaperManager: runs the wallpaper scene. It keeps the frame rate low while the wallpaper
// is on the desktop (5 frames a second) and high in the preview (60), always 60 for the first 10
// seconds of the process; in the preview it shows the framing panel, whose four sliders zoom, move
// (vertically, horizontally) and turn the map, and while one of them is dragged every other part of
// the panel fades out so the map shows behind it. The framing lives in WallpaperData: read back
// when the loading screen has faded out, applied every frame, saved when the preview ends with the
// panel shown (also when the preview's window closes, which ends the process).
//
// What it does not do: load its scene or decide that the process is a wallpaper (the loading
// scene does, from the native side), or make the panel: SetWallpaperPanel is the scene's template
// (inactive), copied under PanelParent the first time the preview has it shown. The template's
// contract: child 0 the dialog (its child 1 a close button, its children 4..7 the rows of the
// zoom, vertical, horizontal and rotation sliders, each row's child 1 the slider, named "Zoom
// slider", "Vertical slider", "Horizontal slider", "Rotation slider"), child 2 the button that
// opens the dialog again. A part of the dialog stays visible during a drag when its name holds
// the dragged slider's word ("Zoom", "Vertical", "Horizontal", "Rotation").
//
//   auto* wm = Object::create("Wallpaper Manager")->add_component<WallpaperManager>();
//   wm->SetWallpaperPanel = panel_template;  wm->PanelParent = canvas;  wm->Earth = disc;
//   World::current().post_message("Wallpaper Manager", "OnPreviewActive", "false");
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/routine.h"
#include "engine/core/vec.h"
#include "engine/render/color.h"

namespace qv::engine {
class Graphic;
class Slider;
}  // namespace qv::engine

namespace qv {

class WallpaperManager : public engine::Cloneable<WallpaperManager> {
 public:
  // The object's name, to which the native side sends "OnPreviewActive".
  static constexpr const char* kObjectName = "Wallpaper Manager";
  // The frame rates on the desktop and in the preview, and how long the loader's rate holds.
  static constexpr int kDesktopFrameRate = 5;
  static constexpr int kPreviewFrameRate = 60;
  static constexpr double kFullRateSeconds = 10;
  // Slider value to framing: zoom value per zoom step, world units per position step.
  static constexpr float kZoomScale = 2.82f;
  static constexpr float kPositionScale = 0.8f;

  // True while the wallpaper is shown in the system's preview.
  static inline bool IsPreview = false;

  // Scene set-up: the panel's template, the object its copy goes under, the earth disc and the
  // pin of the observer's place (turned with the disc, so it stays on its place).
  engine::ObjectRef SetWallpaperPanel;
  engine::ObjectRef PanelParent;
  engine::ObjectRef Earth;
  engine::ObjectRef Pin;

  // The panel's copy and its parts, once made.
  engine::ObjectRef WallpaperSettings;
  engine::ObjectRef SettingDialog;
  engine::ObjectRef SettingBtn;
  engine::Slider* zoom_s = nullptr;
  engine::Slider* vertical_s = nullptr;
  engine::Slider* horizontal_s = nullptr;
  engine::Slider* Rotation_s = nullptr;
  // Every image and text under the dialog, depth first, with its colour when the panel was made.
  std::vector<engine::Graphic*> ui_renders;
  std::vector<engine::Color> ui_color;
  // The disc's rotation (Euler angles, degrees) in the first frame, before the framing turned it.
  engine::Vec3 init_earth_eluarang{};
  // The running frame-rate routine.
  engine::RoutineHandle frame_set{};

  // "true": the preview began (60 frames a second, the panel shown once loading is done);
  // "false": it ended (5 frames a second; a shown panel is hidden and the framing saved); any
  // other text does nothing.
  void OnPreviewActive(const std::string& IsPreview);

  bool on_message(std::string_view method, const std::string& text) override;

  // The static state back to what a new process starts with.
  static void Reset();

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void on_destroy() override;

 private:
  engine::Routine FrameRate(int fps);
  engine::Routine ShowPanel();
  void MakePanel();
  // A shown panel hidden and the framing saved.
  void HidePanelAndSave();
  void HandleSliders();
  void update_Sliders();
  // Every collected part of the dialog whose name lacks `keep` to transparent (v = 1), or all of
  // them back to their colour (v = 0, `keep` empty).
  void Fade(const std::string& keep, float v);
  void LoadFraming();

  engine::RoutineHandle panel_routine_{};
  bool listening_ = false;
  bool earth_recorded_ = false;
  bool panel_shown_ = false;
};

}  // namespace qv
