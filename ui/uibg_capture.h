// UIBG_Capture: the frosted background of a modal window ("UI BG"). When the window shows, it
// renders the map behind it into a small copy of the screen (about 70 pixels wide, with the
// screen's aspect), blurs the band of rows the window covers over three frames (passes of radius
// 1 and 2, then 2 and 2, then 2 and 3) and shows that copy, stretched over the screen and as dim
// as the background's plain colour made the map, as the background.
//
// What it does: the copy and the glass camera "GlassCame" (the main camera's view, drawn on
// demand) are shared by every background; the one capture running is stopped when another
// starts. A background captures again while it is shown when the screen changes size
// (AppEvents::OnResolutionChanged: the copy is resized first) or the time moves
// (AppEvents::OnTime_Changed). A screen narrower than 70 pixels or without a height (minimised)
// has no copy: the background keeps its plain colour.
// What it does not do: blur anything outside its band, or follow the map between captures.
//
// Scene contract: on the background's object, which has an Image stretched over the screen.
//
//   bg->add_component<UIBG_Capture>();          // kit::window_template does
//   UIBG_Capture::Blur32(pixels, {w, h}, {1, r0}, {w - 2, r0 + h}, 2);   // one pass
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/routine.h"
#include "engine/render/color.h"

namespace qv::engine {
class Camera;
class Image;
class RenderTexture;
class Sprite;
class Texture2D;
}  // namespace qv::engine

namespace qv {

class UIBG_Capture : public engine::Cloneable<UIBG_Capture> {
 public:
  // Pixel coordinates of the copy (x to the right, y up from the bottom row).
  struct Point {
    int x = 0, y = 0;
  };

  static inline std::shared_ptr<engine::RenderTexture> renderTexture;
  // The CPU copy of renderTexture, blurred in place; none while the screen is too small.
  static inline std::shared_ptr<engine::Texture2D> texture;
  static inline engine::ObjectRef camGO;
  static inline engine::Camera* cam = nullptr;

  // Sizes the copy to the screen: k = width ÷ 70, (width ÷ k) × (height ÷ k). No copy when the
  // screen is narrower than 70 pixels or has no height.
  static void UpdateRenderTexture();
  // Stops the running capture, if any, and starts this background's.
  void UpdateTexture();
  // One blur pass of radius `r`, in place, over the rows start.y ≤ y < end.y and the columns
  // start.x ≤ x ≤ end.x (both limited to the picture): each pixel becomes the mean, per
  // channel, of itself and the four pixels r away left, right, below and above, a neighbour
  // outside the picture taken from its nearest edge pixel; rows from the lowest, left to right,
  // so pixels already averaged in this pass feed later ones.
  static void Blur32(std::vector<engine::Color32>& bytes, Point oriWH, Point start, Point end,
                     int r);
  // The band of rows a background covers in a copy `size` high: its height × 1.1 and centred
  // on it, in copy rows ({first row, past the last row}).
  static Point Band(float bg_center_y, float bg_height, float screen_height, int size);

  // The shared state back to what a new process starts with.
  static void Reset();

 protected:
  void awake() override;
  void start() override;
  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

 private:
  engine::Routine Capture();
  void OnResolutionChanged();
  void OnTimeChanged();

  engine::Image* image_ = nullptr;
  engine::Color plain_;
  bool started_ = false;
  // The background whose capture runs, and its routine.
  static inline UIBG_Capture* running_ = nullptr;
  static inline engine::RoutineHandle capture_{};
  static inline std::shared_ptr<engine::Sprite> sprite_;
};

}  // namespace qv
