// TimeState: puts the clock's and the zones' process-wide state back to what a new process starts
// with, after the sky's and the shell's; takes out the map link. For tests.
//
//   TimeState::Reset();
#pragma once

namespace qv {

class TimeState {
 public:
  static void Reset();
};

}  // namespace qv
