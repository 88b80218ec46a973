// EventFeed: where a script's events go — a host's own event path in the app (so a script is fed
// exactly as a mouse, a touchscreen and a keyboard are), or Input itself in tests without a host.
//
// Positions are window pixels from the top-left corner, as UiSnapshot's rectangles are. Events
// are sent between frames and are seen by the next one.
//
//   class Recorder : public EventFeed { ... };    // a test's own
//   InputFeed feed;  ScriptPlayer player(script, feed);
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/input.h"
#include "engine/core/vec.h"

namespace qv::engine {

class EventFeed {
 public:
  virtual ~EventFeed() = default;

  // The primary pointer (a mouse's left button).
  virtual void pointer_down(Vec2 at) = 0;
  virtual void pointer_move(Vec2 at) = 0;
  virtual void pointer_up(Vec2 at) = 0;
  // Fingers of a touchscreen.
  virtual void touch_down(int64_t id, Vec2 at) = 0;
  virtual void touch_move(int64_t id, Vec2 at) = 0;
  virtual void touch_up(int64_t id, Vec2 at) = 0;
  // Mouse-wheel notches (up positive) with the pointer at `at`.
  virtual void wheel(Vec2 at, float notches) = 0;
  virtual void key(Key key, bool down) = 0;
  virtual void text(const std::string& utf8) = 0;
  // The app goes to the background (true: its window lost focus or was minimised) or comes back.
  virtual void pause(bool paused) = 0;
  // True while a gesture the feed makes of earlier events is still going (a host turns the wheel
  // into a two-finger pinch whose fingers lift a little after the last notch).
  virtual bool gesture_pending() const { return false; }
};

}  // namespace qv::engine
