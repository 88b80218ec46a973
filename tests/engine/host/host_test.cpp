/*
 * Runs whole frames of a world in a headless host and checks what comes out: pixels, update
 * counts, elapsed time and the input that a frame sees. Counter and Probe are components that
 * watch the world's updates from inside, while ScriptedDriver is handed to the host to act before
 * a frame and to decide when the run ends. Tests that need exact times pass a manual clock to the
 * run; the others rely on the system clock. The host has to be opened before a world is run in it,
 * and a host that can't open skips the test with its own error text.
 */
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/host/host.h"

namespace qv::test {
namespace {

using engine::Host;
using engine::HostOptions;

class Counter : public engine::Cloneable<Counter> {
 public:
  int updates = 0;
  void update() override { ++updates; }
};

TEST(HostTest, HeadlessRunStepsTheWorldAndReadsBackWhatWasDrawn) {
  auto dir = std::filesystem::temp_directory_path() / "qv_host_test";
  // Starts from no directory, so the checks below prove that this run made the data directory and
  // the picture, not an earlier one.
  std::filesystem::remove_all(dir);
  HostOptions options;
  options.headless = true;
  options.width = 64;
  options.height = 32;
  options.frames = 3;
  options.data_dir = (dir / "data").string();
  options.screenshot = (dir / "shot.png").string();
  Host host(options);
  if (!host.open()) GTEST_SKIP() << host.error();

  // Checked before the first frame: open() alone has to publish the path and the size and create
  // the directory.
  EXPECT_EQ(engine::Application::persistent_data_path(), options.data_dir);
  EXPECT_TRUE(std::filesystem::is_directory(options.data_dir));
  EXPECT_EQ(engine::Application::screen_width(), 64);
  EXPECT_EQ(engine::Application::screen_height(), 32);

  engine::SystemClock clock;
  engine::World world(clock);
  auto* counter = engine::Object::create("counter")->add_component<Counter>();
  world.set_render_hook([&] {
    glViewport(0, 0, host.drawable_width(), host.drawable_height());
    // These come back as bytes: 0.2, 0.4 and 0.8 of 255 are the 51, 102 and 204 expected below.
    glClearColor(0.2f, 0.4f, 0.8f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The lower-left quarter in red, to check the read-back's row order.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 32, 16);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The scissor test is context state and would last into the next frame, where it would clip
    // the full clear to the red quarter.
    glDisable(GL_SCISSOR_TEST);
  });
  EXPECT_EQ(host.run(world), 0);
  EXPECT_EQ(counter->updates, 3);

  auto pixels = host.read_pixels();
  ASSERT_EQ(pixels.size(), 64u * 32u * 4u);
  // Row 0 is the bottom row, four bytes a pixel. With the rows the other way up, (5, 5) would come
  // from 26 rows above the bottom, outside the red, and the check would fail.
  auto at = [&](int x, int y) { return &pixels[(static_cast<size_t>(y) * 64 + x) * 4]; };
  EXPECT_NEAR(at(5, 5)[0], 255, 1);  // bottom-left: red
  EXPECT_NEAR(at(5, 5)[2], 0, 1);
  EXPECT_NEAR(at(60, 28)[0], 51, 1);  // top-right: the clear colour
  EXPECT_NEAR(at(60, 28)[1], 102, 1);
  EXPECT_NEAR(at(60, 28)[2], 204, 1);
  EXPECT_GT(std::filesystem::file_size(options.screenshot), 0u);
  std::filesystem::remove_all(dir);
}

TEST(HostTest, FramesArePacedToTheTargetRate) {
  HostOptions options;
  options.headless = true;
  options.width = 16;
  options.height = 16;
  options.frames = 4;
  options.data_dir = (std::filesystem::temp_directory_path() / "qv_host_pace").string();
  Host host(options);
  if (!host.open()) GTEST_SKIP() << host.error();
  engine::SystemClock clock;
  engine::World world(clock);
  // 20 frames a second is 50 ms a frame, waited in real time. The bound below is 0.14 s, not 0.15,
  // to leave 10 ms for timer rounding, and there is no upper bound, so a slow machine doesn't
  // fail.
  engine::Time::set_target_frame_rate(20);
  host.run(world);
  // Three waits of 50 ms between four frames.
  EXPECT_GE(engine::Time::realtime_since_startup(), 0.14);
}

// Calls `frame_hook` before each frame with its number; ends the run after `last` frames, or
// before frame `refuse`.
class ScriptedDriver : public engine::HostDriver {
 public:
  std::function<void(int)> frame_hook;
  // Frames are numbered from 1 and `frames` starts at 0, so -1 matches neither and switches that
  // way of ending off.
  int last = -1, refuse = -1;
  // A refused frame returns before `frames` is set and before the hook runs, so `frames` keeps the
  // number of the last accepted one.
  bool before_frame(int frame) override {
    if (frame == refuse) return false;
    frames = frame;
    if (frame_hook) frame_hook(frame);
    return true;
  }
  bool finished() const override { return frames == last; }
  int frames = 0;
};

// Runs `probe` in each frame's update.
class Probe : public engine::Cloneable<Probe> {
 public:
  // Must be set before the world's first step, since calling an empty std::function throws.
  std::function<void()> each_frame;
  void update() override { each_frame(); }
};

// Fingers travel as fractions of the window, as SDL's do, so they come back within a rounding.
void expect_near(engine::Vec2 got, engine::Vec2 want) {
  // For example, x = 30 in a window 100 wide travels as 0.3, which a float can't hold exactly.
  EXPECT_NEAR(got.x, want.x, 1e-3);
  EXPECT_NEAR(got.y, want.y, 1e-3);
}

// Sets no frame count: the caller gives one or installs a driver that ends the run. The height of
// 200 is what the flipped y values below are taken from.
HostOptions small_headless(const char* data) {
  HostOptions options;
  options.headless = true;
  options.width = 100;
  options.height = 200;
  options.data_dir = (std::filesystem::temp_directory_path() / data).string();
  return options;
}

TEST(HostTest, ASteppedClockMovesOneSixtiethOfASecondAFrameFromItsStart) {
  HostOptions options = small_headless("qv_host_stepped");
  options.frames = 120;
  Host host(options);
  if (!host.open()) GTEST_SKIP() << host.error();
  const int64_t start = 638448912000000000;  // 2024-03-01 12:00 UTC
  engine::ManualClock clock(start);
  engine::World world(clock);
  std::vector<float> deltas;
  engine::Object::create("probe")->add_component<Probe>()->each_frame = [&] {
    deltas.push_back(engine::Time::delta_time());
  };
  EXPECT_EQ(host.run(world, &clock), 0);
  ASSERT_EQ(deltas.size(), 120u);
  for (float d : deltas)
    EXPECT_FLOAT_EQ(d, 1.0f / 60);
  // A tick is 100 ns, so a sixtieth of a second is 166,666.67 ticks. Adding a truncated 166,666
  // each frame would end 80 ticks short after 120 frames; the exact match shows that rounding
  // doesn't build up.
  EXPECT_EQ(clock.utc_ticks(), start + 20'000'000);  // two seconds of device time
  EXPECT_NEAR(engine::Time::time(), 2, 1e-6);
}

// What each synthetic event looks like to the frame after it: the same as the SDL event it
// stands for (y counted up from the bottom, a touchscreen's first finger also the pointer, the
// wheel both scroll and the emulated pinch).
TEST(HostTest, SyntheticEventsReachInputAsTheSdlEventsTheyStandForDo) {
  HostOptions options = small_headless("qv_host_synthetic");
  Host host(options);
  if (!host.open()) GTEST_SKIP() << host.error();
  engine::ManualClock clock;
  engine::World world(clock);
  using engine::Input;
  using engine::Key;
  using engine::Vec2;
  // Each é is two bytes in UTF-8, so the pieces have to be cut between characters and joined again
  // within one frame.
  const std::string long_text = "ééééééééééééééééééééé2024";  // more than SDL takes at once
  // Keyed by frame number: an entry here is sent before that frame, and the entry of the same
  // number in `check` runs in its update.
  std::map<int, std::function<void()>> send = {
      {1,
       [&] {
         host.send_mouse_motion({10, 20});
         host.send_mouse_button(true, true, {10, 20});
       }},
      {2,
       [&] {
         host.send_mouse_button(true, false, {10, 20});
       }},
      {3,
       [&] {
         host.send_key(Key::Escape, true);
         host.send_text(long_text);
       }},
      {4, [&] { host.send_key(Key::Escape, false); }},
      {5,
       [&] {
         host.send_finger(Host::Finger::Down, 7, {25, 50});
       }},
      {6,
       [&] {
         host.send_finger(Host::Finger::Move, 7, {30, 60});
       }},
      {7,
       [&] {
         host.send_finger(Host::Finger::Up, 7, {30, 60});
       }},
      {8,
       [&] {
         // In a window 100 wide the fingers start 80 apart about x = 50, hence 10 and 90 below.
         host.send_mouse_wheel(1, {50, 100});
       }},
  };
  std::map<int, std::function<void()>> check = {
      {1,
       [&] {
         EXPECT_TRUE(Input::pointer_down());
         EXPECT_EQ(Input::pointer_position(), (Vec2{10, 180}));
       }},
      {2, [&] { EXPECT_TRUE(Input::pointer_up()); }},
      {3,
       [&] {
         EXPECT_TRUE(Input::key_down(Key::Escape));
         EXPECT_EQ(Input::text(), long_text);
       }},
      {4, [&] { EXPECT_TRUE(Input::key_up(Key::Escape)); }},
      {5,
       [&] {
         ASSERT_EQ(Input::touch_count(), 1);
         EXPECT_EQ(Input::touch(0).id, 7);
         EXPECT_EQ(Input::touch(0).phase, engine::TouchPhase::Began);
         expect_near(Input::touch(0).position, {25, 150});
         EXPECT_TRUE(Input::pointer_down());
         EXPECT_EQ(Input::pointer_position(), (Vec2{25, 150}));
       }},
      {6,
       [&] {
         ASSERT_EQ(Input::touch_count(), 1);
         EXPECT_EQ(Input::touch(0).phase, engine::TouchPhase::Moved);
         expect_near(Input::touch(0).position, {30, 140});
         EXPECT_EQ(Input::pointer_position(), (Vec2{30, 140}));
         EXPECT_TRUE(Input::pointer_held());
       }},
      {7,
       [&] {
         ASSERT_EQ(Input::touch_count(), 1);
         EXPECT_EQ(Input::touch(0).phase, engine::TouchPhase::Ended);
         EXPECT_TRUE(Input::pointer_up());
       }},
      {8,
       [&] {
         EXPECT_EQ(Input::scroll(), (Vec2{0, 1}));
         // The wheel's pinch: two fingers 0.8 of the width apart about the pointer.
         ASSERT_EQ(Input::touch_count(), 2);
         EXPECT_EQ(Input::touch(0).position, (Vec2{10, 100}));
         EXPECT_EQ(Input::touch(1).position, (Vec2{90, 100}));
         EXPECT_FALSE(Input::pointer_down());
       }},
  };
  ScriptedDriver driver;
  driver.last = 8;
  driver.frame_hook = [&](int frame) {
    // Looks the number up first, because operator[] would insert an empty function for a missing
    // frame and calling it would throw.
    if (send.count(frame)) send[frame]();
  };
  int checked = 0;
  engine::Object::create("probe")->add_component<Probe>()->each_frame = [&] {
    int frame = static_cast<int>(engine::Time::frame_count());
    if (check.count(frame)) {
      SCOPED_TRACE("frame " + std::to_string(frame));
      check[frame]();
      // Counted so that a check whose frame never came is noticed after the run.
      ++checked;
    }
  };
  host.set_driver(&driver);
  EXPECT_EQ(host.run(world, &clock), 0);
  EXPECT_EQ(checked, 8);
  EXPECT_TRUE(host.emulating_gesture());  // the wheel's fingers lift a moment later
}

TEST(HostTest, ADriverEndsTheRunAfterAFrameOrBeforeOne) {
  struct Case {
    int last, refuse;
    int updates;
    bool screenshot;
  };
  // Ending after frame 3 gives three updates and a picture; refusing frame 3 leaves two updates,
  // and refusing frame 1 leaves none.
  for (const Case c : {Case{3, -1, 3, true}, Case{-1, 3, 2, false}, Case{-1, 1, 0, false}}) {
    HostOptions options = small_headless("qv_host_driver");
    options.screenshot = options.data_dir + "/shot.png";
    // The cases share one path, so the first case's picture has to go before the second expects
    // none.
    std::filesystem::remove(options.screenshot);
    Host host(options);
    if (!host.open()) GTEST_SKIP() << host.error();
    engine::ManualClock clock;
    engine::World world(clock);
    auto* counter = engine::Object::create("counter")->add_component<Counter>();
    ScriptedDriver driver;
    driver.last = c.last;
    driver.refuse = c.refuse;
    host.set_driver(&driver);
    EXPECT_EQ(host.run(world, &clock), 0);
    EXPECT_EQ(counter->updates, c.updates) << c.last << " " << c.refuse;
    // Only a frame that ran and ended the run has a picture to keep.
    EXPECT_EQ(std::filesystem::exists(options.screenshot), c.screenshot)
        << c.last << " " << c.refuse;
  }
}

}  // namespace
}  // namespace qv::test
