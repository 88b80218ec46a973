// CelestialBodies: the body markers. After all updates it brings every body on the disc up to the
// clock's moment through its interpolating bracket, turns the body's right ascension and
// declination into its sub-point, glides the body's marker there with a short critically damped
// smoothing and lays the body's image (its sticker) over the marker, sized and turned so that
// "up" points away from the pole and a planet's lit side leans towards the Sun.
//
// Its static fields are the app's shared copy of the sky for the current frame: the records of
// the bodies, the observer's place, the mask of bodies shown and what the observer sees of the
// body in focus. Other components read the sky from here instead of asking the kernel again. The
// records, the place and the observer live in the sky model's ShownSky (the names here refer to
// them), where the sky's own computations and the clock's zone read them.
//
// Frame order: make this component before the disc's EarthSript, so the disc's shader inputs see
// the Sun's marker of the same frame.
//
//   CBody moon = CelestialBodies::get_cbody(1);
//   CelestialBodies::UpdateLonLatFromSavedData();   // after the pin moved
#pragma once

#include <map>

#include "engine/core/component.h"
#include "map/cbodies_flags.h"
#include "map/smooth_properties.h"
#include "sky/c_body.h"
#include "sky/icbody.h"
#include "sky/observer.h"
#include "sky/shown_sky.h"

namespace qv {

class CelestialBodies : public engine::Cloneable<CelestialBodies> {
 public:
  // The bodies' records at the current moment (bodies off the map keep their last one).
  static inline CBody& Sun = ShownSky::Sun;
  static inline CBody& Moon = ShownSky::Moon;
  static inline CBody& Venus = ShownSky::Venus;
  static inline CBody& Mars = ShownSky::Mars;
  static inline CBody& Jupiter = ShownSky::Jupiter;
  static inline CBody& Mercury = ShownSky::Mercury;
  static inline CBody& Saturn = ShownSky::Saturn;
  // The observer's place (the pin), degrees; 0.00001 each until a place is loaded.
  static inline float& Longitude = ShownSky::Longitude;
  static inline float& Latitude = ShownSky::Latitude;
  // Bodies on the map as CbodiesFlags bits; the Moon and the Sun at start.
  static inline int cbodies_flag = CbodiesFlags::moon | CbodiesFlags::sun;
  // What the observer sees of the body in focus, refreshed every frame.
  static inline Observer& CurruntObserver = ShownSky::CurruntObserver;
  // Per-body marker smoothing, by body number (the Sun is 4).
  static inline std::map<int, SmoothProperties> cbody_smooth_values;

  // One interpolating bracket per body.
  icbody iSun, iMoon, iVenus, iMars, iJupiter, iMercury, iSaturn;

  // A copy of body a's record: 1 Moon, 2 Venus, 3 Mercury, 5 Mars, 6 Jupiter, 7 Saturn; any other
  // number gives the Sun.
  static CBody get_cbody(int a);
  // Re-derives the observer's place from the saved pin position and moves the pin there.
  static void UpdateLonLatFromSavedData();
  // The stored record itself: its observer cache lives on in it for the rest of the frame.
  static CBody& record(int body) { return ShownSky::record(body); }
  // The markers' smoothing time: 0.05 s, none in the live wallpaper.
  static float SmoothedSpeed();
  // Moves a marker (or sticker) of `body` to `position`; nothing without a marker. Debug builds
  // log an error naming the marker when the position is not finite: a NaN there hides the
  // marker and spreads to whatever follows it (the bar stickers, the disc's light, the framing).
  static void PlaceMarker(engine::Object* marker, engine::Vec3 position, int body);
  // The sticker's turn about the view axis, degrees: radially outward from the pole at `center`,
  // leaning by up to 110° × (H/180)² away from the Sun's side, H the angle at the pole between
  // the body's marker and the Sun's.
  static float StickerAngle(engine::Vec2 sticker, engine::Vec2 center, engine::Vec2 marker,
                            engine::Vec2 sun_marker);

 protected:
  void start() override;
  void late_update() override;

 private:
  icbody& bracket(int body);
};

}  // namespace qv
