// AppSettings: the app shell's process-wide switches. For now whether this process runs the live
// wallpaper and the markers' smoothing time; the shell component that applies the saved place and
// opens the start-up windows joins this class with the loading scene.
#pragma once

#include <vector>

#include "engine/core/object_ref.h"

namespace qv {

class AppSettings {
 public:
  // True when the process serves the live wallpaper: per-frame texts, events and pause duties
  // are skipped then.
  static inline bool ItIsAwallpaper = false;
  // The smoothing time of the body markers and the body visualizer, seconds; the live wallpaper
  // sets it to 0 so the markers follow the sky without lag.
  static inline float Sun_Moon_SmoothedSpeed = 0.05f;
  // True while a full-screen menu or window (a dialog, the settings panel, the tutorial) is
  // open; those set and clear it.
  static inline bool LayoutMenuIsShowing = false;
  // True while the interface is laid out for Arabic.
  static inline bool UIElemntsLanguageFlipped = false;
  // The buttons along the screen's sides, which open windows hide while they show.
  static inline std::vector<engine::ObjectRef> SideButtons;

  // The holder of the Moon events panel's template (its first child), which the Moon events
  // buttons open through the window queue.
  static inline engine::ObjectRef MoonEventCalobj;

  static void SideButtonsVisibility(bool show) {
    for (const engine::ObjectRef& b : SideButtons)
      if (engine::Object* o = b.get()) o->set_active(show);
  }
};

}  // namespace qv
