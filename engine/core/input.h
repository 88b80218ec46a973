// Input as a frame sees it: the primary pointer, touches with phases, keys and scroll.
//
// The host (or a test) feeds raw events at any time between frames; the world calls begin_frame()
// at the start of each frame, which turns the events received since the last frame into this
// frame's state. Positions are screen pixels with the origin at the bottom-left corner, y up.
//
// Phases: a touch is Began in the frame its finger went down, Moved in a frame in which its
// position changed, Stationary while held still, Ended in the frame it lifted (then it is gone). A
// finger that goes down and up between two frames is still seen for one frame, as Began then Ended
// in the next. pointer_down()/pointer_up() are true for one frame; pointer_held() while pressed.
//
//   Input::press_pointer({100, 200});  world.step();  // Input::pointer_down() == true
//   Input::touch_began(7, {10, 10});   world.step();  // Input::touch(0).phase == TouchPhase::Began
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/vec.h"

namespace qv::engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int64_t id = 0;
  Vec2 position{};
  Vec2 delta{};  // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

enum class Key {
  Escape,  // the phone's back key
  Return,
  Space,
  Backspace,
  Tab,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  Delete,
  Shift,
  Control,
  F12,
  Count
};

class Input {
 public:
  // Queries, valid for the current frame.
  static Vec2 pointer_position() { return frame_.pointer; }
  static bool pointer_down() { return frame_.pointer_down; }
  static bool pointer_held() { return frame_.pointer_held; }
  static bool pointer_up() { return frame_.pointer_up; }
  static int touch_count() { return static_cast<int>(frame_.touches.size()); }
  static const Touch& touch(int index) { return frame_.touches.at(index); }
  static const std::vector<Touch>& touches() { return frame_.touches; }
  static bool key_held(Key key) { return frame_.keys_held[index(key)]; }
  static bool key_down(Key key) { return frame_.keys_down[index(key)]; }
  static bool key_up(Key key) { return frame_.keys_up[index(key)]; }
  static Vec2 scroll() { return frame_.scroll; }
  // The text typed this frame (UTF-8), in order.
  static const std::string& text() { return frame_.text; }
  // Any key or pointer held, or any touch present, this frame.
  static bool any_input();

  // Feeding, between frames.
  static void press_pointer(Vec2 position);
  static void move_pointer(Vec2 position);
  static void release_pointer(Vec2 position);
  static void touch_began(int64_t id, Vec2 position);
  static void touch_moved(int64_t id, Vec2 position);
  static void touch_ended(int64_t id, Vec2 position);
  static void press_key(Key key);
  static void release_key(Key key);
  static void add_scroll(Vec2 delta);
  static void add_text(const std::string& utf8);

  // Forgets everything (a new world starts with no input).
  static void reset();
  static void begin_frame();

 private:
  static constexpr int kKeys = static_cast<int>(Key::Count);
  static int index(Key key) { return static_cast<int>(key); }

  struct RawTouch {
    int64_t id;
    Vec2 position;
    Vec2 last_reported;
    bool began_pending;  // down since the last frame, not reported yet
    bool ended;          // lifted; reported as Ended in the next frame
    bool moved;
    bool gone;  // reported Ended; removed before the next frame
  };
  struct Raw {
    Vec2 pointer{};
    bool pressed = false;
    bool press_pending = false;
    bool release_pending = false;
    bool keys[kKeys] = {};
    bool keys_pressed[kKeys] = {};
    bool keys_released[kKeys] = {};
    Vec2 scroll{};
    std::string text;
    std::vector<RawTouch> touches;
  };
  struct Frame {
    Vec2 pointer{};
    bool pointer_down = false, pointer_held = false, pointer_up = false;
    bool keys_held[kKeys] = {}, keys_down[kKeys] = {}, keys_up[kKeys] = {};
    Vec2 scroll{};
    std::string text;
    std::vector<Touch> touches;
  };
  static Raw raw_;
  static Frame frame_;
};

}  // namespace qv::engine
