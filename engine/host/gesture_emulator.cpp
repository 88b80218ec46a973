/*
 * Turns right-button drags and wheel notches into a pair of touches on Input, in one mode at a
 * time. A pan follows the pointer directly, while a pinch gathers notches in pending_ for tick()
 * to apply once a frame. Both end in lift(), which resets the mode for the next gesture.
 */
#include "engine/host/gesture_emulator.h"

#include <algorithm>

#include "engine/core/input.h"

namespace qv::engine {

void GestureEmulator::set_screen(int width, int /*height*/) {
  if (width > 0) width_ = static_cast<float>(width);
}

void GestureEmulator::put(Vec2 centre, float gap, bool begin) {
  Vec2 a{centre.x - gap / 2, centre.y}, b{centre.x + gap / 2, centre.y};
  if (begin) {
    Input::touch_began(kFingerA, a);
    Input::touch_began(kFingerB, b);
  } else {
    Input::touch_moved(kFingerA, a);
    Input::touch_moved(kFingerB, b);
  }
}

void GestureEmulator::lift() {
  if (mode_ == Mode::None) return;
  Vec2 a{centre_.x - gap_ / 2, centre_.y}, b{centre_.x + gap_ / 2, centre_.y};
  Input::touch_ended(kFingerA, a);
  Input::touch_ended(kFingerB, b);
  mode_ = Mode::None;
  pending_ = 0;
  just_began_ = false;
}

void GestureEmulator::right_down(Vec2 at) {
  // Ends a wheel pinch still under way, so the two ids are not begun twice.
  lift();
  mode_ = Mode::Pan;
  centre_ = at;
  gap_ = kPanGap * width_;
  put(centre_, gap_, true);
}

void GestureEmulator::right_move(Vec2 at) {
  if (mode_ != Mode::Pan) return;
  centre_ = at;
  put(centre_, gap_, false);
}

void GestureEmulator::right_up(Vec2 at) {
  if (mode_ != Mode::Pan) return;
  right_move(at);
  lift();
}

void GestureEmulator::wheel(float notches, Vec2 at, double now) {
  // A pan already holds both fingers, so notches are dropped meanwhile.
  if (mode_ == Mode::Pan || notches == 0) return;
  if (mode_ == Mode::None) {
    mode_ = Mode::Pinch;
    // Later notches keep this centre even if the pointer has moved.
    centre_ = at;
    gap_ = kPinchStartGap * width_;
    put(centre_, gap_, true);
    just_began_ = true;
  }
  pending_ += notches;
  last_wheel_ = now;
}

void GestureEmulator::tick(double now) {
  if (mode_ != Mode::Pinch) return;
  // The fingers are seen down for one frame before they move, so the gesture measures its start
  // where they went down.
  if (just_began_) {
    just_began_ = false;
    return;
  }
  if (pending_ != 0) {
    // On a screen 1000 wide the gap starts at 800; two notches down make it 600, and it stops at
    // 20.
    gap_ = std::max(kPinchMinGap * width_, gap_ + pending_ * kPinchStep * width_);
    pending_ = 0;
    put(centre_, gap_, false);
    last_wheel_ = now;
  } else if (now - last_wheel_ >= kPinchIdleSeconds) {
    lift();
  }
}

}  // namespace qv::engine
