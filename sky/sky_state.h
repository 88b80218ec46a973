// SkyState: puts the sky model's process-wide state back to what a new process starts with (the
// moment and place of AstroMain, the clock's reading, the shown sky), after the shell's. For tests.
//
//   SkyState::Reset();
#pragma once

namespace qv {

class SkyState {
 public:
  static void Reset();
};

}  // namespace qv
