// The diagnostics panel as a component: its text each frame, the time offset and its buttons.
#include "sky/bind.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace qv {
namespace {

TEST(Bind, WritesTheReportEachFrameAndMovesItsTimeWithTheSlider) {
  engine::ManualClock clock(
      engine::DateTime(2023, 3, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc).ticks());
  engine::World world(clock);
  auto* panel = engine::Object::create("Diagnostics")->add_component<bind>();
  static std::string shown;
  static int frames;
  frames = 0;
  panel->text = [](const std::string& s) {
    shown = s;
    ++frames;
  };
  clock.advance(1 / 60.0);
  world.step();
  ASSERT_EQ(frames, 1);
  EXPECT_EQ(shown.rfind("03/01/2023 00:00:00 JD:2460004.5", 0), 0u) << shown.substr(0, 40);
  for (const char* header :
       {"=====Neptune=====", "=== Physical Mars === ", "=== Physical SaturnRings=== ",
        "Civil Dawn - 2023, 3/1", "Phase:0.25  2023/1/28", "Distance:"}) {
    EXPECT_NE(shown.find(header), std::string::npos) << header;
  }
  EXPECT_EQ(panel->rts.size(), 10u);  // filled once and kept
  EXPECT_EQ(panel->ymd.size(), 52u);

  panel->slider = 1;  // 100000 s of offset per second of frames
  clock.advance(0.5);
  world.step();
  EXPECT_NEAR(panel->addedtime, 50000, 1);
  panel->reset();
  EXPECT_EQ(panel->addedtime, 0);
  panel->button();  // releases the kernel's blocks; the panel's lists are copies and stay
  EXPECT_EQ(panel->rts.size(), 10u);
}

}  // namespace
}  // namespace qv
