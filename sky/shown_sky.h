// ShownSky: the sky the app shows in this frame — the observer's place, the body markers' current
// record of each body, the body in focus and what the observer sees of it.
//
// The markers (CelestialBodies) and the body visualizer (CelestialVisualizer) fill it under their
// own names, which are references to these fields; it lives with the sky model so that the sky's
// own computations (the observer records, the Moon's size) and the clock's zone can read it without
// depending on the map above them.
//
//   ShownSky::Latitude = 24.7136f;              // the same variable as CelestialBodies::Latitude
//   const CBody& moon = ShownSky::record(1);
#pragma once

#include "sky/c_body.h"
#include "sky/observer.h"

namespace qv {

class ShownSky {
 public:
  // The bodies' records at the current moment (bodies off the map keep their last one).
  static inline CBody Sun, Moon, Venus, Mars, Jupiter, Mercury, Saturn;
  // The observer's place (the pin), degrees, east positive; 0.00001 each until a place is loaded.
  static inline float Longitude = 0.00001f;
  static inline float Latitude = 0.00001f;
  // The body in focus (1 the Moon … 7 Saturn) and what the observer sees of it.
  static inline int CurrentPhysicalObject = 1;
  static inline Observer CurruntObserver;

  // The record of body a: 1 Moon, 2 Venus, 3 Mercury, 5 Mars, 6 Jupiter, 7 Saturn; any other
  // number gives the Sun.
  static CBody& record(int a);
  // True once the markers have stored a Sun record (the observer records use it for magnitudes).
  static bool HasSun() { return Sun.JD != 0; }

  // Back to the sky of a process that has drawn no frame yet.
  static void Reset();
};

}  // namespace qv
