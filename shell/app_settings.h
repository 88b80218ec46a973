// AppSettings: the app shell's process-wide switches. For now only whether this process runs the
// live wallpaper; the shell component that applies the saved place and opens the start-up windows
// joins this class with the loading scene.
#pragma once

namespace qv {

class AppSettings {
 public:
  // True when the process serves the live wallpaper: per-frame texts, events and pause duties
  // are skipped then.
  static inline bool ItIsAwallpaper = false;
};

}  // namespace qv
