// WindowQueueState: the window queue's fade command and whether a window is shown, kept with the
// map because units below the queue act on it — compass mode reads whether a window is shown, the
// Moon events panel and the reminder dialogs close themselves — while the queue itself
// (WindowOverlayController, in the interface layer) sits above them. The queue's own static names
// are references to these fields.
//
// What it does not do: queue, show or destroy windows; that is the queue's per-frame step.
//
//   if (WindowQueueState::IsActive) return;   // a window is over the map
//   WindowQueueState::EjectWindow();          // the shown window fades out and is destroyed
#pragma once

#include <cstdint>

namespace qv {

// The fade command of the window layer; the number is also the opacity the layer is smoothed
// towards, so a hide aims below the visible range.
enum class target_cmd : int32_t { HIDE_WIN = -1, STAND_BY = 0, SHOW_WIN = 1 };

class WindowQueueState {
 public:
  static inline target_cmd target_alpha = target_cmd::STAND_BY;
  // True from the moment a window is shown until the front window is ejected.
  static inline bool IsActive = false;

  // Closes the shown window: the layer fades out, then the queue destroys the window and arms the
  // next one. Does nothing while no window is shown — in a queue's delay, with an empty queue, or
  // for a second press after the fading window was ejected — so it can never take away a window
  // that was not seen.
  static void EjectWindow() {
    if (IsActive) target_alpha = target_cmd::HIDE_WIN;
  }

  static void Reset() {
    target_alpha = target_cmd::STAND_BY;
    IsActive = false;
  }
};

}  // namespace qv
