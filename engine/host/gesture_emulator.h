// GestureEmulator: a mouse playing a touchscreen's two-finger gestures, for desktops without one.
//
// What it does: a right-button drag is two fingers moving together (a pan): they go down 0.2 of
// the screen width apart, centred on the pointer, and follow it until the button is released. The
// wheel is two fingers spreading (wheel up) or closing (wheel down) about the pointer (a pinch):
// the first notch puts them down 0.8 of the screen width apart, each notch moves them 0.1 of the
// width further apart or closer (never closer than 0.02), and they lift 0.35 s after the last
// notch. The fingers are ordinary touches (ids kFingerA, kFingerB) fed to Input, so whatever reads
// touches sees a real gesture, dead zones included.
// What it does not do: talk to SDL (the host hands it mouse events in Input's screen pixels), or
// anything while a real touch gesture uses the same ids (it never does: SDL ids are not negative).
//
//   GestureEmulator fingers;
//   fingers.set_screen(w, h);
//   fingers.wheel(+1, pointer, now);   // on each wheel event
//   fingers.tick(now);                 // once per frame, before the world steps
#pragma once

#include <cstdint>

#include "engine/core/vec.h"

namespace qv::engine {

class GestureEmulator {
 public:
  static constexpr int64_t kFingerA = -1001;
  static constexpr int64_t kFingerB = -1002;
  static constexpr float kPanGap = 0.2f;         // of the screen width
  static constexpr float kPinchStartGap = 0.8f;  // of the screen width
  static constexpr float kPinchStep = 0.1f;      // per wheel notch, of the screen width
  static constexpr float kPinchMinGap = 0.02f;   // of the screen width
  static constexpr double kPinchIdleSeconds = 0.35;

  void set_screen(int width, int height);

  void right_down(Vec2 at);
  void right_move(Vec2 at);
  void right_up(Vec2 at);
  // `notches` > 0 spreads the fingers (zooms in); `now` in seconds on any steady clock. The
  // fingers move at the next tick(), one frame after they went down at the first notch.
  void wheel(float notches, Vec2 at, double now);
  // Once per frame, after the events and before the world steps: moves a wheel pinch's fingers
  // by the notches since the last tick, or lifts them when it has been idle long enough.
  void tick(double now);

  bool panning() const { return mode_ == Mode::Pan; }
  bool pinching() const { return mode_ == Mode::Pinch; }

 private:
  enum class Mode { None, Pan, Pinch };
  void put(Vec2 centre, float gap, bool begin);
  void lift();

  Mode mode_ = Mode::None;
  float width_ = 540;
  Vec2 centre_{};
  float gap_ = 0;
  double last_wheel_ = 0;
  float pending_ = 0;  // notches not yet applied
  bool just_began_ = false;
};

}  // namespace qv::engine
