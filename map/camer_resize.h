// CamerResize: the orthographic camera that frames the earth disc.
//
// What it does: keeps the visible world width at 2 × ResizeValue whatever the screen's aspect
// (orthographic half-height = Def × ResizeValue), glides the zoom toward target_RsizeValue and the
// camera toward ZoomPosition (critically damped, 0.1 s), springs back to the default framing when
// the user let go zoomed out past it, keeps the view inside the drag bounds otherwise, keeps the
// KeepSizePool objects at one on-screen size, tells touch control whether the pointer is outside
// the usable view (TouchControl::OutOfBounds) and switches the normal view's and the weather
// view's object groups. sync_size() is the view unit: a length that stays the same fraction of
// the screen at any zoom, which followers and text rows multiply their offsets by.
// Any window shape: the default framing shows the whole disc and the ring around it. A window at
// least kPortraitAspect times as tall as wide is framed as a phone (the 3.91-unit half-width, the
// control rows above and below the disc); any other shows DiscFitRadius about the disc's centre
// up and down and at least kSideHalfWidth either side, leaving room beside the disc for the
// controls. A resized window is framed again.
// What it does not do: read gestures (TouchControl sets the zoom and the target), save anything.
//
// Scene set-up — put it on the main camera's object (tagged "MainCamera", with a Camera and,
// optionally, a beziercurve component) and set:
//   KeepSizePool     objects kept at constant on-screen size; the first one also follows the
//                    camera's x and y (may stay empty);
//   BoarderPosition  four markers, in this order: left, right, top, bottom edge of the usable view
//                    (missing markers are not checked);
// The disc object must carry the tag "Earth" (a wide screen shrinks it by 0.9 at start). Found by
// itself at start, outside the live wallpaper: objects tagged "SunMoonData" (gm) and "WeatherData"
// (gm2), the one tagged "Moon View", the one named "Seasonal Bar TouchS"; WeatherController (the
// weather view's root) may be set by the scene, or is left alone when null.
//
//   auto* cr = camera_object->add_component<CamerResize>();
//   cr->BoarderPosition = {left, right, top, bottom};
//   CamerResize::SetZoomValue(3.52f, true);          // zoom in (target = initial − 3.52)
//   float k = CamerResize::sync_size();
#pragma once

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/vec.h"
#include "engine/render/color.h"
#include "map/smoothing_float.h"
#include "map/smoothing_vec3.h"
#include "ui/text/view_unit.h"

namespace qv::engine {
class Camera;
}

namespace qv {

class beziercurve;

class CamerResize : public engine::Cloneable<CamerResize> {
 public:
  static inline CamerResize* Instance = nullptr;
  // Half the visible world width, in world units (kept in ViewUnit, which the text rows read).
  static inline float& ResizeValue = ViewUnit::ResizeValue;
  static inline float target_RsizeValue = 4.91f;
  // The widest allowed view (ResizeValue at start) and the narrowest.
  static inline float InitialeResizeValue = 4.91f;
  static inline float MinZoomValue = 0.82f;
  // The world radius about the disc's centre that the default framing keeps in view: the disc,
  // the ring around it and a margin.
  static inline float DiscFitRadius = 4.05f;
  // At least this many times as tall as wide: a phone's framing (and layout).
  static constexpr float kPortraitAspect = 1.25f;
  // The half-width that leaves two columns of controls beside the disc in any other window.
  static constexpr float kSideHalfWidth = 5.8f;
  static bool Portrait(int width, int height) {
    return static_cast<float>(height) >= kPortraitAspect * static_cast<float>(width);
  }
  // Unit-size factor.
  static inline float& Tranforsize = ViewUnit::Tranforsize;
  // Screen height / width; recomputed every frame.
  static inline float& Def = ViewUnit::Def;
  // Screen width / height at start.
  static inline float ScreenRation = 0.5f;
  // The default framing's camera position, and the one the camera glides to.
  static inline engine::Vec3 InitialPosition{};
  static inline engine::Vec3 ZoomPosition{};

  engine::Camera* cam = nullptr;
  float initialXPos = 0;
  float zoom_speed = 0.1f;
  SmoothingFloat sm;
  SmoothingVec3 smv3;
  std::vector<engine::Object*> KeepSizePool;
  std::array<engine::Object*, 4> BoarderPosition{};  // left, right, top, bottom
  engine::Rect FreeDragBounndries{-3.92f, -2, 7.84f, 8};
  std::vector<engine::Object*> gm;   // tagged "SunMoonData"
  std::vector<engine::Object*> gm2;  // tagged "WeatherData"
  engine::Object* moonLeftCornerDisplay = nullptr;
  engine::Object* SeasonalBarHandle = nullptr;
  engine::Object* WeatherController = nullptr;
  beziercurve* thisBez = nullptr;

  static float sync_size() { return ViewUnit::sync_size(); }

  // target_RsizeValue = InitialeResizeValue − v (a larger v zooms in); with SetPrevValue the
  // pinch amount follows (TouchControl::RestZoom(v)).
  static void SetZoomValue(float v, bool SetPrevValue);
  // Re-centres the default framing for the map's rotation (TimeDate's EarthMapRotation).
  static void UpdateCamXPos(float yOffset);
  // With false: the camera takes its zoom and its target at once and one frame step runs now.
  void IsCameOffsetAdjust(bool adjust);
  void showWeatherBars(bool ShowWeatherData);
  void resetAfterWeathewr() { showWeatherBars(false); }
  // The view's lower-left and upper-right corners in the world, at the near plane.
  void GetFrustrimPositions(engine::Vec3& bottomLeft, engine::Vec3& topRight) const;
  // The check run when all input was released: spring back past the default zoom, else keep the
  // view inside FreeDragBounndries.
  void ReleaseCheck();
  // The default framing's zoom value (half the visible width) for a window of `width` ×
  // `height` pixels, with the disc's centre `disc_below` world units below the camera.
  static float DefaultResizeValue(int width, int height, float disc_below);
  // A world point left of the left marker, right of the right one, above the top one or below
  // the bottom one (what TouchControl::OutOfBounds says of the pointer).
  bool PointerOutOfBounds(engine::Vec2 world) const;

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void on_destroy() override;
  void remap(const engine::CloneMap& map) override;

 private:
  void step();
  void fit_window();
  engine::Camera* camera() const;
  bool x_captured_ = false;
  bool subscribed_ = false;
  int framed_width_ = 0, framed_height_ = 0;
};

}  // namespace qv
