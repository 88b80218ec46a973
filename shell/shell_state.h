// ShellState: puts the shell's process-wide state back to what a new process starts with — the
// event hub's lists, the interface language and its tables, the input gates, the app switches —
// and, first, the text layer's view unit below it. For tests, which run many scenes in one
// process; each layer above has its own reset that starts with this one.
//
// The settings records are file-backed and not touched here: a test points the persistent data
// folder at a temporary folder and calls AppData::Restart() (WallpaperData::Restart()).
//
//   ShellState::Reset();
#pragma once

namespace qv {

class ShellState {
 public:
  static void Reset();
};

}  // namespace qv
