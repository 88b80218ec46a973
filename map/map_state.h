// MapState: puts the map's process-wide state back to what a new process starts with (touch
// control, the camera framing, the disc, the markers, the visualizer's focus and sprite caches),
// after the clock's, the sky's and the shell's; takes out the installed view controls. For tests.
//
//   MapState::Reset();
#pragma once

namespace qv {

class MapState {
 public:
  static void Reset();
};

}  // namespace qv
