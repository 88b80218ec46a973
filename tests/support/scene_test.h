// SceneTest: a fresh world per test, driven frame by frame on a manual clock, with scripted input.
// Interface elements are found by name or name path as an input script's tap finds them
// (UiSnapshot::find).
//
//   TEST_F(SceneTest, Taps) {
//     auto* o = Object::create("Button");
//     tap({10, 10});          // press, one frame, release, one frame
//     frames(3, 0.1);         // three frames of 0.1 s
//     type_text("Window/Year", "2024");   // a tap on the field, then the text in one frame
//   }
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/core/clock.h"
#include "engine/core/date_time.h"
#include "engine/core/input.h"
#include "engine/core/world.h"
#include "engine/harness/ui_snapshot.h"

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

  // The active interface element with that name or name path; fails the test and returns none
  // when nothing or several elements match.
  std::optional<engine::UiElement> find_ui_element(std::string_view name_or_path) {
    engine::UiSnapshot ui = engine::UiSnapshot::take();
    engine::UiSnapshot::Found found = ui.find(name_or_path);
    if (!found.element) {
      ADD_FAILURE() << found.error;
      return std::nullopt;
    }
    return *found.element;
  }
  engine::Object* find_element(std::string_view name_or_path) {
    auto e = find_ui_element(name_or_path);
    return e ? e->object : nullptr;
  }
  // A tap on the centre of that element.
  void tap_element(std::string_view name_or_path) {
    if (auto e = find_ui_element(name_or_path)) tap(e->screen_rect.center());
  }
  // Types into a field as a person does: a tap on it to focus it, then the text, in one frame.
  void type_text(std::string_view field, const std::string& text) {
    tap_element(field);
    engine::Input::add_text(text);
    frame();
  }
  void type_text(const engine::Object* field, const std::string& text) {
    engine::UiSnapshot ui = engine::UiSnapshot::take();
    for (const engine::UiElement& e : ui.elements())
      if (e.object == field) {
        tap(e.screen_rect.center());
        engine::Input::add_text(text);
        frame();
        return;
      }
    ADD_FAILURE() << "the field to type into is not an active interface element";
  }

  engine::ManualClock clock;
  std::unique_ptr<engine::World> world;
};

}  // namespace qv::test
