// The mouse's two-finger gestures, as the frames see them in Input.
#include "engine/host/gesture_emulator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/input.h"

namespace qv::test {
namespace {

using engine::GestureEmulator;
using engine::Input;
using engine::TouchPhase;
using engine::Vec2;

class GestureEmulatorTest : public ::testing::Test {
 protected:
  GestureEmulatorTest() {
    Input::reset();
    fingers.set_screen(1000, 2000);
  }
  ~GestureEmulatorTest() override { Input::reset(); }
  // One frame at `now`: the emulator's tick, then the frame's input.
  void frame(double now) {
    fingers.tick(now);
    Input::begin_frame();
  }
  float gap() const { return std::fabs(Input::touch(1).position.x - Input::touch(0).position.x); }
  Vec2 centre() const { return (Input::touch(0).position + Input::touch(1).position) * 0.5f; }

  GestureEmulator fingers;
};

TEST_F(GestureEmulatorTest, TheWheelPinchesAboutThePointerAndLiftsWhenIdle) {
  fingers.wheel(1, {400, 900}, 0);
  frame(0.0);
  ASSERT_EQ(Input::touch_count(), 2);
  EXPECT_EQ(Input::touch(1).phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ(gap(), 800);  // down first, so the gesture starts from there
  frame(0.016);
  EXPECT_EQ(Input::touch(1).phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(gap(), 900);
  fingers.wheel(-3, {0, 0}, 0.1);  // the centre stays where the pinch began
  frame(0.1);
  EXPECT_FLOAT_EQ(gap(), 600);
  EXPECT_EQ(centre(), Vec2(400, 900));
  fingers.wheel(-100, {0, 0}, 0.2);
  frame(0.2);
  EXPECT_FLOAT_EQ(gap(), 20);  // never closer than 0.02 of the width
  frame(0.5);
  EXPECT_EQ(Input::touch(1).phase, TouchPhase::Stationary);
  frame(0.56);
  EXPECT_EQ(Input::touch(1).phase, TouchPhase::Ended);
  frame(0.6);
  EXPECT_EQ(Input::touch_count(), 0);
  EXPECT_FALSE(fingers.pinching());
}

TEST_F(GestureEmulatorTest, ARightDragIsTwoFingersMovingTogether) {
  fingers.right_down({500, 500});
  frame(0);
  ASSERT_EQ(Input::touch_count(), 2);
  EXPECT_FLOAT_EQ(gap(), 200);
  fingers.wheel(5, {500, 500}, 0);  // no pinch while panning
  fingers.right_move({600, 450});
  frame(0.016);
  EXPECT_FLOAT_EQ(gap(), 200);
  EXPECT_EQ(centre(), Vec2(600, 450));
  EXPECT_EQ(Input::touch(0).phase, TouchPhase::Moved);
  fingers.right_up({650, 450});
  frame(0.032);
  EXPECT_EQ(Input::touch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(centre(), Vec2(650, 450));
  frame(0.05);
  EXPECT_EQ(Input::touch_count(), 0);
  // A right press during a wheel pinch ends the pinch and starts a pan.
  fingers.wheel(1, {100, 100}, 1);
  frame(1);
  fingers.right_down({300, 300});
  frame(1.016);
  EXPECT_TRUE(fingers.panning());
  EXPECT_EQ(Input::touch_count(), 4);  // two ending, two beginning
  EXPECT_EQ(Input::touch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::touch(2).phase, TouchPhase::Began);
}

}  // namespace
}  // namespace qv::test
