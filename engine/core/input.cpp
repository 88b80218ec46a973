/*
 * Gathers host events between frames in raw_ and turns them into frame_, the picture one frame
 * sees. The press, move, touch and key calls change only raw_; begin_frame() copies it over and
 * clears what belongs to a single frame, while held keys, a held pointer and unfinished touches
 * carry on. Events arriving after it show up in the next frame.
 */
#include "engine/core/input.h"

#include <algorithm>

namespace qv::engine {

Input::Raw Input::raw_;
Input::Frame Input::frame_;

bool Input::any_input() {
  if (frame_.pointer_held || frame_.pointer_down || !frame_.touches.empty()) return true;
  return std::any_of(std::begin(frame_.keys_held), std::end(frame_.keys_held),
                     [](bool k) { return k; }) ||
         std::any_of(std::begin(frame_.keys_down), std::end(frame_.keys_down),
                     [](bool k) { return k; });
}

void Input::press_pointer(Vec2 position) {
  raw_.pointer = position;
  raw_.pressed = true;
  raw_.press_pending = true;
}

void Input::move_pointer(Vec2 position) {
  raw_.pointer = position;
}

void Input::release_pointer(Vec2 position) {
  raw_.pointer = position;
  raw_.pressed = false;
  raw_.release_pending = true;
}

void Input::touch_began(int64_t id, Vec2 position) {
  raw_.touches.push_back({id, position, position, true, false, false, false});
}

void Input::touch_moved(int64_t id, Vec2 position) {
  // A lifted touch stays in the list until it is reported, so the ended test keeps a new touch
  // with a reused id apart from it.
  for (auto& t : raw_.touches)
    if (t.id == id && !t.ended) {
      t.position = position;
      t.moved = true;
    }
}

void Input::touch_ended(int64_t id, Vec2 position) {
  for (auto& t : raw_.touches)
    if (t.id == id && !t.ended) {
      t.moved = t.moved || !(position == t.position);
      t.position = position;
      t.ended = true;
      return;
    }
}

void Input::press_key(Key key) {
  raw_.keys[index(key)] = true;
  raw_.keys_pressed[index(key)] = true;
}

void Input::release_key(Key key) {
  raw_.keys[index(key)] = false;
  raw_.keys_released[index(key)] = true;
}

void Input::add_scroll(Vec2 delta) {
  raw_.scroll += delta;
}

void Input::add_text(const std::string& utf8) {
  raw_.text += utf8;
}

void Input::reset() {
  raw_ = Raw{};
  frame_ = Frame{};
}

void Input::begin_frame() {
  frame_.pointer = raw_.pointer;
  frame_.pointer_down = raw_.press_pending;
  frame_.pointer_up = raw_.release_pending;
  // A click shorter than a frame is held for the frame in which it is seen.
  frame_.pointer_held = raw_.pressed || raw_.press_pending;
  raw_.press_pending = raw_.release_pending = false;

  for (int k = 0; k < kKeys; ++k) {
    frame_.keys_down[k] = raw_.keys_pressed[k];
    frame_.keys_up[k] = raw_.keys_released[k];
    // A key pressed and released between two frames is down, held and up in the same frame, then
    // none of them in the next.
    frame_.keys_held[k] = raw_.keys[k] || raw_.keys_pressed[k];
    raw_.keys_pressed[k] = raw_.keys_released[k] = false;
  }
  frame_.scroll = raw_.scroll;
  raw_.scroll = {};
  frame_.text = std::move(raw_.text);
  // A moved-from string has unspecified contents, so it is emptied before more text is appended.
  raw_.text.clear();

  frame_.touches.clear();
  // A touch starting at x = 10 and reaching 14 before the frame is Began at 14 with no delta;
  // lifting at 16 then gives Ended with a delta of 2.
  for (auto& t : raw_.touches) {
    Touch out{t.id, t.position, t.position - t.last_reported, TouchPhase::Stationary};
    if (t.began_pending) {
      // A touch that also lifted before this frame is reported Ended in the next one.
      out.phase = TouchPhase::Began;
      out.delta = {};
      t.began_pending = false;
    } else if (t.ended) {
      out.phase = TouchPhase::Ended;
      t.gone = true;
    } else if (t.moved) {
      out.phase = TouchPhase::Moved;
    }
    frame_.touches.push_back(out);
    t.moved = false;
    t.last_reported = t.position;
  }
  // Touches leave the list only after their Ended phase was put in the frame.
  std::erase_if(raw_.touches, [](const RawTouch& t) { return t.gone; });
}

}  // namespace qv::engine
