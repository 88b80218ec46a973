// UIEngine: lays the main screen's controls out in percentages of the screen. Each control of
// `ui_objects` with an enabled CustomCanvs goes to its percentage of the width (optionally
// relative to another object) and of the height, moved by the safe area's padding (a notch, round
// corners: the top row down, the bottom row up) unless AppData::SAFE_AREA asks for the whole
// screen. It slides the top and the bottom rows out of view and back, and tells the earth disc's
// shader where the rows are ("_PointBlack", so the disc darkens beneath them).
//
// What it does, every frame after the updates: keeps the safe area current, sets "_PointBlack",
// runs the slides, raises OnResolutionChanged when the screen's width or height changed (a
// rotation too), and lays out for ~1.9 s after start, ~`seconds` after Force_Ui_Update, every
// frame while Alwys_update, and when the screen or the safe area changed (raising OnUIIsUpdating
// first). A window not framed as a phone (CamerResize::Portrait) is laid out in landscape: the
// controls that have landscape percentages take them (beside the disc), the slides run sideways,
// and the rows darken nothing on the disc. What it does not do: size the controls (the camera
// framing keeps them at one on-screen size), or lay out while the screen has no height (a minimised
// window).
//
//   auto* ui = make_object("UI Engine")->add_component<UIEngine>();
//   ui->ui_objects = {settings_button, share_button, ...};
//   UIEngine::Force_Ui_Update(1);          // lay out for about a second
//   UIEngine::instance->ui_disappear();    // rows slide out
#pragma once

#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/vec.h"
#include "map/camer_resize.h"
#include "map/lerp_animation.h"

namespace qv::engine {
class Camera;
}

namespace qv {

class CustomCanvs;

class UIEngine : public engine::Cloneable<UIEngine> {
 public:
  static inline UIEngine* instance = nullptr;
  static inline double force_update = 20;
  static inline bool IsUIUpding = false;

  std::vector<engine::Object*> ui_objects;
  float safearea_offset_buttom = 0;
  float safearea_offset_top = 0;
  engine::Camera* cam = nullptr;
  // The screen's width and height at the last layout (both compared: a rotation is a change).
  engine::Vec2 last_screen_size_val{};
  float last_savearea_val = 0;
  engine::Vec2 minpos{}, maxpos{};
  float safePaddingTop = 0;
  float safePaddingbottom = 0;
  float anim_spead = 7.5f;
  LerpAnimation top_anim_dissappear, top_anim_appear, bottom_anim_dissappear, bottom_anim_appear;
  engine::Vec3 to_gpu{};
  bool Alwys_update = false;

  static void Force_Ui_Update(float seconds) { force_update = seconds * 10.0; }
  // Start sliding both rows out of view (back into view); true, doing nothing, when that slide
  // is already running.
  bool ui_disappear();
  bool ui_appear();
  // The device safe area's (top, bottom) padding in percent of the screen height: top ≤ 0.
  std::pair<float, float> GetSafeAreaPadInPerc();
  void update_safearea();
  static bool Landscape(int width, int height) {
    return height > 0 && !CamerResize::Portrait(width, height);
  }

  // The layer's static state back to what a new process starts with.
  static void ResetStatics();

 protected:
  void awake() override;
  void start() override;
  void late_update() override;
  void on_destroy() override;
  void remap(const engine::CloneMap& map) override;

 private:
  void slides();
  void point_black(int width, int height);
  void layout(int width, int height);
  void place(engine::Object& o, const CustomCanvs& c, size_t index, int width, int height,
             bool landscape);
};

}  // namespace qv
