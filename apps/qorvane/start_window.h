// StartWindow: --open on the map. When it starts (after the scene's components and the start
// place) it opens the window the way its button does — the time picker, the rise and set window
// on a body (focused first, as a tracked body), the Moon events panel on a year and a tab, an
// alert, or the screenshot dialog with a capture of the map — through the window queue, so the
// window shows on the next frame; then it removes itself.
//
//   auto* w = engine::Object::create("Start Window")->add_component<app::StartWindow>();
//   w->open = "rise-set";  w->body = 4;   // the Sun
#pragma once

#include <string>

#include "engine/core/component.h"

namespace qv::app {

class StartWindow : public engine::Cloneable<StartWindow> {
 public:
  std::string open;  // "time-picker", "rise-set", "moon-events", "alert" or "screenshot"
  int body = 0;      // rise-set: the kernel's body code; 0 keeps the body in focus
  int year = 0;      // moon-events: 0 for the clock's year
  bool distance_tab = false;

 protected:
  void start() override;
};

}  // namespace qv::app
