#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/application.h"
#include "engine/core/clock.h"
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

  EXPECT_EQ(engine::Application::persistent_data_path(), options.data_dir);
  EXPECT_TRUE(std::filesystem::is_directory(options.data_dir));
  EXPECT_EQ(engine::Application::screen_width(), 64);
  EXPECT_EQ(engine::Application::screen_height(), 32);

  engine::SystemClock clock;
  engine::World world(clock);
  auto* counter = engine::Object::create("counter")->add_component<Counter>();
  world.set_render_hook([&] {
    glViewport(0, 0, host.drawable_width(), host.drawable_height());
    glClearColor(0.2f, 0.4f, 0.8f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The lower-left quarter in red, to check the read-back's row order.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 32, 16);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  });
  EXPECT_EQ(host.run(world), 0);
  EXPECT_EQ(counter->updates, 3);

  auto pixels = host.read_pixels();
  ASSERT_EQ(pixels.size(), 64u * 32u * 4u);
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
  engine::Time::set_target_frame_rate(20);
  host.run(world);
  // Three waits of 50 ms between four frames.
  EXPECT_GE(engine::Time::realtime_since_startup(), 0.14);
}

}  // namespace
}  // namespace qv::test
