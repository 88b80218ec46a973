// InputFeed: an EventFeed straight into Input, for tests that have no host. The pointer is Input's
// primary pointer, fingers are touches, the wheel is scroll only (no host here to make a pinch of
// it), keys are keys.
//
//   InputFeed feed;
//   feed.pointer_down({270, 540});   world.step();   // Input::pointer_down() at (270, H - 540)
#pragma once

#include "engine/harness/event_feed.h"

namespace qv::engine {

class InputFeed final : public EventFeed {
 public:
  void pointer_down(Vec2 at) override;
  void pointer_move(Vec2 at) override;
  void pointer_up(Vec2 at) override;
  void touch_down(int64_t id, Vec2 at) override;
  void touch_move(int64_t id, Vec2 at) override;
  void touch_up(int64_t id, Vec2 at) override;
  void wheel(Vec2 at, float notches) override;
  void key(Key key, bool down) override;
  void text(const std::string& utf8) override;
  // The current world's pause, when a world exists.
  void pause(bool paused) override;
};

}  // namespace qv::engine
