/*
 * Checks how raw input events turn into per-frame state. Calls such as press_pointer or
 * touch_began queue what happened, and the next frame() makes it visible to the queries. Down, up
 * and scroll hold for that one frame, while held lasts until the release has been seen. Each test
 * therefore alternates between feeding events, running a frame and asking.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "tests/support/scene_test.h"

namespace qv::test {
namespace {

using engine::Input;
using engine::TouchPhase;

class InputTest : public SceneTest {};

TEST_F(InputTest, PointerDownAndUpLastOneFrameHeldLastsWhilePressed) {
  Input::press_pointer({5, 6});
  frame();
  EXPECT_TRUE(Input::pointer_down());
  EXPECT_TRUE(Input::pointer_held());
  EXPECT_EQ(Input::pointer_position(), (engine::Vec2{5, 6}));
  Input::move_pointer({7, 8});
  frame();
  EXPECT_FALSE(Input::pointer_down());
  EXPECT_TRUE(Input::pointer_held());
  EXPECT_TRUE(Input::any_input());
  Input::release_pointer({7, 8});
  frame();
  EXPECT_TRUE(Input::pointer_up());
  EXPECT_FALSE(Input::pointer_held());
  frame();
  EXPECT_FALSE(Input::pointer_up());
  EXPECT_FALSE(Input::any_input());
}

// Press and release fall into the same frame, so down, held and up are all true at once. Code that
// polls once a frame would otherwise miss the click.
TEST_F(InputTest, ClickShorterThanAFrameIsStillSeen) {
  Input::press_pointer({1, 1});
  Input::release_pointer({1, 1});
  frame();
  EXPECT_TRUE(Input::pointer_down());
  EXPECT_TRUE(Input::pointer_held());
  EXPECT_TRUE(Input::pointer_up());
}

TEST_F(InputTest, TouchPhasesFollowTheFinger) {
  Input::touch_began(3, {10, 10});
  frame();
  ASSERT_EQ(Input::touch_count(), 1);
  EXPECT_EQ(Input::touch(0).phase, TouchPhase::Began);
  // No event came for the finger since the last frame, so the phase moves on from Began by itself.
  frame();
  EXPECT_EQ(Input::touch(0).phase, TouchPhase::Stationary);
  Input::touch_moved(3, {14, 13});
  frame();
  EXPECT_EQ(Input::touch(0).phase, TouchPhase::Moved);
  // The movement since the previous position: (14, 13) less (10, 10).
  EXPECT_EQ(Input::touch(0).delta, (engine::Vec2{4, 3}));
  Input::touch_ended(3, {14, 13});
  frame();
  EXPECT_EQ(Input::touch(0).phase, TouchPhase::Ended);
  // An ended touch stays listed for one frame so that its Ended phase can be read, then drops out
  // of the count.
  frame();
  EXPECT_EQ(Input::touch_count(), 0);

  // Down and up between two frames: Began, then Ended in the next frame.
  Input::touch_began(4, {1, 1});
  Input::touch_ended(4, {1, 1});
  frame();
  EXPECT_EQ(Input::touch(0).phase, TouchPhase::Began);
  frame();
  EXPECT_EQ(Input::touch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, KeysAndScroll) {
  Input::press_key(engine::Key::Escape);
  Input::add_scroll({0, 1});
  // Scroll steps that arrive before the same frame add up, 1 + 2 = 3, and the sum returns to zero
  // in the following frame.
  Input::add_scroll({0, 2});
  frame();
  EXPECT_TRUE(Input::key_down(engine::Key::Escape));
  EXPECT_TRUE(Input::key_held(engine::Key::Escape));
  EXPECT_EQ(Input::scroll(), (engine::Vec2{0, 3}));
  Input::release_key(engine::Key::Escape);
  frame();
  EXPECT_TRUE(Input::key_up(engine::Key::Escape));
  EXPECT_FALSE(Input::key_held(engine::Key::Escape));
  EXPECT_EQ(Input::scroll(), (engine::Vec2{0, 0}));
}

}  // namespace
}  // namespace qv::test
