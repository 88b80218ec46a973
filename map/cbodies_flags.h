// CbodiesFlags: the bodies shown on the map as bits, bit n − 1 for body number n.
#pragma once

namespace qv {

enum CbodiesFlags : int {
  moon = 1,
  venus = 2,
  mercury = 4,
  sun = 8,
  mars = 16,
  jupiter = 32,
  saturn = 64,
};

}  // namespace qv
