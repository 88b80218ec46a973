// UiState: puts the interface layer's process-wide state back to what a new process starts with —
// the window queue, the dialogs' shared state, the control buttons, the layout and the tutorial —
// after the Moon events and reminders', the map's, the clock's, the sky's and the shell's. For
// tests.
//
//   UiState::Reset();
#pragma once

namespace qv {

class UiState {
 public:
  static void Reset();
};

}  // namespace qv
