// CelestialDistance: each body's nearest and farthest geocentric distance, the scale on which the
// app shows a body's apparent size as a position between its extremes.
//
//   float spread = CelestialDistance::RateOfSizeChange(CbodyName::Moon);   // ~12.4 %
#pragma once

#include "sky/cbody_name.h"

namespace qv {

class CelestialDistance {
 public:
  // Row b - 1 for the CbodyName b: (nearest, farthest) in au, single precision.
  static const float Near_Far[9][2];

  // 100 / f x (f - n): the spread of the distance as a percentage of the farthest one, which is
  // also how much smaller the body looks at its farthest than at its nearest.
  static float RateOfSizeChange(CbodyName c);
};

}  // namespace qv
