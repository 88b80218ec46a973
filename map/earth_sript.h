// EarthSript: the earth disc. It owns the disc frame the projection reads (pole, prime-meridian
// reference, rim radius), the registry of the bodies on the map with the objects that show each of
// them, the earth shader's per-frame inputs and the choice of map picture.
//
// One per scene (main and wallpaper), reached through Instance; the shared state is static. The
// registry iterates the Sun first, the Moon second and the planets after them, so per-frame passes
// see the Sun's marker of the same frame before any other body's.
//
// Scene contract: the disc object carries this component and a MeshRenderer whose shared material
// is the earth material; its first child sits at the pole, its second on the longitude-0 ray.
// Markers live under the object tagged "posContainer" (Moon first, Sun second), stickers under
// "stkContainer" (same order), bar positions under "Left and Right Bar cont" and bar stickers
// under the first child of "Point To Objects" (Moon first, Sun second). The Sun's marker is tagged
// "Sun".
//
//   EarthSript::Instance->AddCelestialObject(5);         // Mars on the map
//   engine::Vec2 pole = EarthSript::Instance->EarthFixedPos();
//   EarthSript::Instance->EarthTropicLines(true);
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/date_time.h"
#include "engine/core/object.h"
#include "engine/core/vec.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "map/cbody_objects_vault.h"
#include "map/smoothing_float.h"
#include "sky/cbody_name.h"

namespace qv {

// Registry order: the Sun, then the Moon, then the planets by number.
struct SunMoonFirst {
  static int rank(int body) {
    return body == +CbodyName::Sun ? -2 : body == +CbodyName::Moon ? -1 : body;
  }
  bool operator()(int a, int b) const { return rank(a) < rank(b); }
};

class EarthSript : public engine::Cloneable<EarthSript> {
 public:
  using Registry = std::map<int, CbodyObjectsVault, SunMoonFirst>;

  // Instance fields.
  engine::Object* Sun = nullptr;
  std::vector<std::shared_ptr<engine::Texture>> Textures;  // [0] default, [1] second, [2] alt
  float Setearth_Max_Declination = 0.4729f;
  engine::Object* PosContainer = nullptr;
  engine::Object* stkContainter = nullptr;
  engine::Object* BarPosContainter = nullptr;
  engine::Object* BarstkContainter = nullptr;
  int prev_state = -1;
  engine::Object* YourLocation = nullptr;

  // Shared state.
  static inline EarthSript* Instance = nullptr;
  static inline std::shared_ptr<engine::Material> mat;
  static inline engine::Vec3 Center{};
  static inline engine::Vec3 EarthInitialScale{1, 1, 1};
  static inline Registry Celestial_objects;
  static inline SmoothingFloat s2;
  static inline const float SOE[4] = {282.9404f, 0.0000470935f, 356.047f, 0.9856002585f};
  static inline int Render_Earth_black_In_Limit = 0;

  // The disc frame: world x, y of the pole child and of the prime-meridian child, and the rim
  // radius in world units.
  engine::Vec2 EarthFixedPos() const;
  engine::Vec2 PrimeMeridian() const;
  float GetEarthMaxDeclination() const;

  // 0: the default map picture, 1: the alternative one; also sets the disc's turn.
  void LoadMapSetting(int type);
  // Puts a planet (2, 3, 5, 6 or 7) on the map / takes it off.
  void AddCelestialObject(int c);
  void RemoveCelestialObject(int c);
  void EarthTropicLines(bool Show);

  // Days from 2000 January 0.0 UT (integer calendar part plus the fraction of the day).
  static double DayNumber(const engine::DateTime& utc);
  // The Sun's mean longitude for day number d, degrees in [0, 360], single precision.
  static float SunMeanLongitude(double d);
  // True in the live-wallpaper scene, where the bar objects do not exist.
  static bool InWallpaper();

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void late_update() override;
  void on_destroy() override;
  void remap(const engine::CloneMap& map) override;

 private:
  engine::Vec2 child_xy(int index) const;
};

}  // namespace qv
