// CelestialBodies: the body markers' shared state. For now only the values other components read
// every frame — the observer's place, each body's marker smoothing and the observer record of the
// body in focus; the marker component that fills them joins this class with the map.
#pragma once

#include <map>

#include "map/smooth_properties.h"
#include "sky/observer.h"

namespace qv {

class CelestialBodies {
 public:
  // The observer's place (the pin), degrees; 0.00001 each until a place is loaded.
  static inline float Longitude = 0.00001f;
  static inline float Latitude = 0.00001f;
  // Per-body marker smoothing, by body number (the Sun is 4).
  static inline std::map<int, SmoothProperties> cbody_smooth_values;
  // What the observer sees of the body in focus, refreshed every frame.
  static inline Observer CurruntObserver;
};

}  // namespace qv
