// LocationState: the location layer's static state back to what a new process starts with, after
// the map's (see docs/layers.md, "Resetting the static state in tests").
#pragma once

namespace qv {

class LocationState {
 public:
  static void Reset();
};

}  // namespace qv
