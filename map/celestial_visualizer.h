// CelestialVisualizer: the body in focus and the small body images of the map. For now the part
// the markers need — the focus, the name tag's parking, and the phase sprites cut from the
// "planet textures" atlas (30 phase columns by 6 body rows); the lit sphere of the focused body
// joins this class with the sphere itself.
//
//   std::shared_ptr<engine::Sprite> s = CelestialVisualizer::GetSimpleCelestialBodySprite(1);
//   CelestialVisualizer::PickCbodyBody(true, 5);        // focus on Mars
#pragma once

#include <map>
#include <memory>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "sky/c_body.h"
#include "sky/shown_sky.h"

namespace qv {

class CelestialVisualizer : public engine::Cloneable<CelestialVisualizer> {
 public:
  static inline CelestialVisualizer* Instance = nullptr;
  // The body in focus, 1 (the Moon) at start; kept in the sky model's ShownSky.
  static inline int& CurrentPhysicalObject = ShownSky::CurrentPhysicalObject;
  // The focused body's parallactic angle as last sampled, degrees.
  static inline float MoonParallacticAngle = 0;

  // The name tag: a transform whose first child holds the name; parked far away when detached.
  engine::Object* TrackedMarker = nullptr;

  // The phase-sprite atlas and the sprites cut from it, by (column, row). Shared by every scene.
  static inline std::shared_ptr<engine::Texture2D> text;
  static inline std::map<std::pair<int, int>, std::shared_ptr<engine::Sprite>> CashSprites;
  // How many atlas pixels make one world unit for the cut sprites.
  static inline float SpritePixelsPerUnit = 30.6f;

  // The body's phase sprite of the moment; null when the atlas cannot be loaded.
  static std::shared_ptr<engine::Sprite> GetSimpleCelestialBodySprite(int cbody);
  // The atlas cell of a body: column from its phase (Saturn: from its ring tilt), row by body.
  static int SpriteColumn(int cbody);
  static int SpriteRow(int cbody);
  // The column for a signed phase angle (negative while the bright limb faces west).
  static int PhaseColumn(float signed_phase_angle);
  // The column for Saturn's ring opening, the sub-observer latitude in degrees.
  static int RingColumn(float sub_observer_lat);
  // Focus change from code (immediate) — the tap path joins with the sphere.
  static void PickCbodyBody(bool immediate, int cbody);
  static void DetachTracker();
  // Saturn's ring opening seen from the Earth, degrees (Meeus ch. 45, B): the sub-observer
  // latitude the ring column is chosen by, until the kernel's sub-observer points are exported.
  static float SaturnRingTilt(const CBody& saturn);

 protected:
  void awake() override;
  void start() override;
  void on_destroy() override;
  void remap(const engine::CloneMap& map) override;
};

}  // namespace qv
