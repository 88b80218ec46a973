// SmoothProperties: the smoothing of one body's marker on the map — its longitude and latitude
// following the body's sub-point, and its declination mapped to 0–1 over −30° to +30°.
#pragma once

#include "map/smoothing_float.h"

namespace qv {

struct SmoothProperties {
  SmoothingFloat lonS;
  SmoothingFloat LatS;
  float v = 0;
};

}  // namespace qv
