// MoonEventsState: puts the Moon events panel's process-wide state back to what a new process
// starts with (the panel, its lists, the year and the selection; the two-input dialog's form and
// template; the reminders' program and what was logged of them), after the map's, the clock's,
// the sky's and the shell's. For tests.
//
//   MoonEventsState::Reset();
#pragma once

namespace qv {

class MoonEventsState {
 public:
  static void Reset();
};

}  // namespace qv
