// CelestialVisualizer: the body in focus. It draws that body as a lit sphere (the quad "Prosdural
// Moon" with the sphere shader "celestial"), keeps a name tag (the tracker) on the body's map
// marker, fades the eye-track sign with the body's altitude, and cuts the small body images
// (phase sprites) the map stickers and the direction bar use from the "planet textures" atlas
// (30 phase columns by 6 body rows).
//
// Every frame after the updates (main scene only, not in compass mode or the weather view) it
// feeds the sphere material "MoonData", seven floats from the kernel's sub-observer and sub-solar
// points of the focused body (cached per body for about a simulated minute, either way in time):
//   0 image rotation 360 − PA + parallactic angle (smoothed as an angle; Venus + 190.7),
//   1 size term b − s·w (s the distance between the body's nearest and farthest, 0..1),
//   2 −sub-observer latitude, 3 sub-observer longitude − 90 (planets: 360 − it, then − 90),
//   4 sub-solar longitude − 90 (planets: negated first; 180 more when the sphere mapping is
//     mirrored; the Sun 0), 5 −sub-solar latitude (the Sun 0), 6 the Moon's texture offset 90.
// What it does not do: place the sphere on the screen (the scene and the full-screen switch do)
// or draw anything itself (the shader does).
//
//   std::shared_ptr<engine::Sprite> s = CelestialVisualizer::GetSimpleCelestialBodySprite(1);
//   CelestialVisualizer::PickCbodyBody(true, 5);        // focus on Mars, if Mars is on the map
//   CelestialVisualizer::PickCbodyBody(false, -1);      // a tap: the marker nearest the press
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "map/smoothing_float.h"
#include "sky/c_body.h"
#include "sky/qor_aa.h"
#include "sky/shown_sky.h"

namespace qv {

class CelestialVisualizer : public engine::Cloneable<CelestialVisualizer> {
 public:
  static inline CelestialVisualizer* Instance = nullptr;
  // The body in focus, 1 (the Moon) at start; kept in the sky model's ShownSky.
  static inline int& CurrentPhysicalObject = ShownSky::CurrentPhysicalObject;
  // The focused body's parallactic angle as last sampled, degrees.
  static inline float MoonParallacticAngle = 0;

  // The sphere ("Prosdural Moon"); its renderer's material is the sphere material.
  engine::Object* prosedural_moon = nullptr;
  std::shared_ptr<engine::Material> fmat, curmat;
  // The shader the sphere material gets when a body is shown ("celestial" when unset).
  std::shared_ptr<engine::Shader> celestial2;
  // The eye-track sign: its parent turns towards the focused body's marker (RotateAround), its
  // first child's sprite fades with the body's altitude.
  engine::Object* MoonEyeTrack = nullptr;
  // The name tag: a transform whose first child holds the name; parked far away when detached.
  engine::Object* TrackedMarker = nullptr;
  std::array<float, 7> ProseduralMoonGPU_data{};
  SmoothingFloat sm;

  // The phase-sprite atlas and the sprites cut from it, by (column, row). Shared by every scene.
  static inline std::shared_ptr<engine::Texture2D> text;
  static inline std::map<std::pair<int, int>, std::shared_ptr<engine::Sprite>> CashSprites;
  // How many atlas pixels make one world unit for the cut sprites.
  static inline float SpritePixelsPerUnit = 30.6f;
  // Per body: the Julian Day of the last sub-observer/sub-solar computation and its points.
  static inline std::map<int, double> Cash_JulianTimeSinceLastUpdate;
  static inline std::map<int, QorAA::SolarObserverProperties> Cash_SolarObserverProperties;

  // The body's phase sprite of the moment; null when the atlas cannot be loaded.
  static std::shared_ptr<engine::Sprite> GetSimpleCelestialBodySprite(int cbody);
  // The atlas cell of a body: column from its phase (Saturn: from its ring tilt), row by body.
  static int SpriteColumn(int cbody);
  static int SpriteRow(int cbody);
  // The column for a signed phase angle (negative while the bright limb faces west).
  static int PhaseColumn(float signed_phase_angle);
  // The column for Saturn's ring opening, the sub-observer latitude in degrees.
  static int RingColumn(float sub_observer_lat);

  // Focus change. From a tap (immediate false, body −1): the marker on the map nearest the press,
  // within 0.3 world units, if the pointer moved less than 0.1 since the press and is in view.
  // The tracker goes onto the chosen body; a body not yet in focus gets its textures. Without a
  // visualizer in the scene the focus is only recorded.
  static void PickCbodyBody(bool immediate, int cbody);
  static void AttachTracker(int cbody);
  static void DetachTracker();
  // Shows `cbody` on the sphere if it is on the map: its textures ("" for none), the keywords
  // "_SUN_RENDER", "_ShowRing", "_USE_NORMAL_MAPS", "_LIGHT_PARAM" and render queue 3000.
  void DisplayTrackedCbody(int cbody, const std::string& tx1, const std::string& tex2);
  // The kernel's sub-observer and sub-solar points of `cbody` at `jd`, reused while the cached
  // day lies less than `timeinterval` days from `jd` (before or after it).
  static QorAA::SolarObserverProperties GetSolarObserverProperties(double jd, int cbody,
                                                                   double timeinterval);
  // Recomputes "MoonData" for the focused body at `jd` (the rotation smoothed when `smooth`).
  void UpdateAngle(double jd, bool smooth);
  // MoonParallacticAngle = the focused body's parallactic angle of this frame.
  static void CalMoonParallacticAngle();
  // The same 0.2 s later (the sky is recomputed by then); listens to OnTimeSkipped and
  // OnPinPointLocation_Changed (OnTime_Changed samples at once).
  void CalMoonParallacticAngle_Delay();
  // The eye-track sign's opacity at `altitude` degrees: 0 at −4° and below, 1 at +4° and above.
  static float EyeTrackAlpha(float altitude);

 protected:
  void awake() override;
  void start() override;
  void late_update() override;
  void on_destroy() override;
  void remap(const engine::CloneMap& map) override;

 private:
  engine::Routine ParallacticAngleAfterDelay();
  engine::Routine ShowTheMoon();
  static void OnTimeSkippedListener();
  static void OnTimeChangedListener();
  bool listening_ = false;
};

}  // namespace qv
