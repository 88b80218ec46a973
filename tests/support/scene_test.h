// SceneTest: a fresh world per test, driven frame by frame on a manual clock, with scripted input.
//
//   TEST_F(SceneTest, Taps) {
//     auto* o = Object::create("Button");
//     tap({10, 10});          // press, one frame, release, one frame
//     frames(3, 0.1);         // three frames of 0.1 s
//   }
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "engine/core/clock.h"
#include "engine/core/date_time.h"
#include "engine/core/input.h"
#include "engine/core/world.h"

namespace qv::engine {
// Date-times print as ISO text in failure messages.
inline void PrintTo(const DateTime& d, std::ostream* os) {
  *os << d.iso_string();
}
}  // namespace qv::engine

namespace qv::test {

class SceneTest : public ::testing::Test {
 protected:
  // 2024-03-01 12:00:00 UTC: a fixed "now" for every test.
  static constexpr int64_t kStartTicks = 638448912000000000;

  SceneTest() : clock(kStartTicks), world(std::make_unique<engine::World>(clock)) {}
  // The world goes before the fixture's own members, which its last callbacks may still use.
  void TearDown() override { world.reset(); }

  // One frame of `dt` seconds.
  void frame(double dt = 1.0 / 60) {
    clock.advance(dt);
    world->step();
  }
  void frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i)
      frame(dt);
  }
  void tap(engine::Vec2 at) {
    engine::Input::press_pointer(at);
    frame();
    engine::Input::release_pointer(at);
    frame();
  }
  void drag(engine::Vec2 from, engine::Vec2 to, int steps = 5) {
    engine::Input::press_pointer(from);
    frame();
    for (int i = 1; i <= steps; ++i) {
      engine::Input::move_pointer(engine::lerp(from, to, static_cast<float>(i) / steps));
      frame();
    }
    engine::Input::release_pointer(to);
    frame();
  }

  engine::ManualClock clock;
  std::unique_ptr<engine::World> world;
};

}  // namespace qv::test
