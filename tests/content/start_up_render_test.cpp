// The start on the GPU: the loading screen over the loading main scene, its bar filling; the
// sphere-mapping probe's test of a drawn Moon; and the lowered idle rate giving the same picture
// as the full one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "content/scenes/loading_scene.h"
#include "content/scenes/main_scene.h"
#include "content/scenes/map_objects.h"
#include "content/scenes/wallpaper_scene.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/date_time.h"
#include "engine/core/frame_activity.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/host/host.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/shader.h"
#include "engine/ui/ui_renderer.h"
#include "platform/native_side/fake_native_side.h"
#include "shell/app_data.h"
#include "shell/app_settings.h"
#include "shell/lifecycle/scenes_loader.h"
#include "shell/lifecycle/wallpaper_manager.h"
#include "tests/support/offscreen_gl.h"
#include "ui/app_shell_link.h"
#include "ui/ui_state.h"

namespace qv::test {
namespace {

using namespace qv::engine;

constexpr int kWidth = 270, kHeight = 540;

class StartUpRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (auto why = screen.open(kWidth, kHeight, "qv_start_up_render"); !why.empty())
      GTEST_SKIP() << why;
    Application::set_persistent_data_path(screen.folder.string());
    AppData::Restart();
    AppData::WelcomPage = 1;  // the map alone after the loading
    reset();
    native.remove_class(std::string(platform::NativeSide::kWallpaperClass));
    native_before = platform::NativeSide::install(&native);
    content::register_loading_scene();
    content::register_main_scene();
    content::register_wallpaper_scene();
  }
  void TearDown() override {
    world.reset();
    reset();
    platform::NativeSide::install(native_before);
    screen.close();
  }
  static void reset() {
    UiState::Reset();
    ScenesLoader::Reset();
    WallpaperManager::Reset();
  }
  void new_world() {
    world.reset();
    reset();
    clock = std::make_unique<ManualClock>(DateTime(2026, 3, 20, 12, 0, 0).ticks());
    world = std::make_unique<World>(*clock);
    world->set_render_hook([this] {
      scenes.render_frame();
      ui.render(kWidth, kHeight);
    });
  }
  void step(double dt = 1.0 / 60) {
    clock->advance(dt);
    world->step();
  }
  void run_until_loaded() {
    for (int i = 0; i < 700 && !ScenesLoader::LoadingDone; ++i)
      step();
    ASSERT_TRUE(ScenesLoader::LoadingDone);
  }
  // RGB of the pixel `x`, `y` from the top-left corner.
  std::array<int, 3> at(const std::vector<uint8_t>& px, int x, int y) const {
    const uint8_t* p = &px[(static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4];
    return {p[0], p[1], p[2]};
  }

  OffscreenGl screen;
  std::unique_ptr<ManualClock> clock;
  std::unique_ptr<World> world;
  SceneRenderer scenes;
  UiRenderer ui;
  platform::FakeNativeSide native;
  platform::NativeSide* native_before = nullptr;
};

// While the bodies settle the loading screen covers the map: the backdrop everywhere but the
// bar, whose left part is filled; once it has gone, the map shows.
TEST_F(StartUpRenderTest, TheLoadingScreenCoversTheMapUntilItGoes) {
  new_world();
  SceneManager::load_scene(content::kLoadingScene);
  for (int i = 0; i < 40; ++i)
    step();
  ASSERT_EQ(SceneManager::active_scene(), content::kMainScene);
  ASSERT_FALSE(ScenesLoader::LoadingDone);
  const std::vector<uint8_t> loading = screen.host->read_pixels();
  const std::array<int, 3> backdrop{3, 4, 9};
  // The corners and the middle (where the disc is) are the backdrop.
  for (auto [x, y] : std::vector<std::pair<int, int>>{
           {5, 5}, {kWidth - 5, 5}, {5, kHeight - 5}, {kWidth / 2, kHeight / 2 - 60}})
    EXPECT_EQ(at(loading, x, y), backdrop) << x << "," << y;
  // The bar: find its row below the middle; filled (the accent) at its left end, the track
  // beyond the fill at its right end.
  int bar_y = -1;
  for (int y = kHeight / 2; y < kHeight && bar_y < 0; ++y)
    if (at(loading, kWidth / 2 - 60, y)[0] > 120) bar_y = y;
  ASSERT_GE(bar_y, 0) << "no filled bar below the middle";
  EXPECT_GT(at(loading, kWidth / 2 - 60, bar_y)[0], at(loading, kWidth / 2 - 60, bar_y)[2] + 60);

  run_until_loaded();
  for (int i = 0; i < 40; ++i)
    step();
  const std::vector<uint8_t> map = screen.host->read_pixels();
  int differ = 0;
  for (int y = 0; y < kHeight; y += 4)
    for (int x = 0; x < kWidth; x += 4)
      differ += at(map, x, y) != backdrop;
  EXPECT_GT(differ, (kWidth / 4) * (kHeight / 4) / 4) << "the map does not show after loading";
}

// The probe's test: a white Moon's middle is lit, a black one dark, no Moon no answer.
TEST_F(StartUpRenderTest, TheSphereMappingTestReadsTheDrawnMoonsMiddle) {
  new_world();
  content::define_map_layers();
  AppShellLink link;
  EXPECT_EQ(link.SphereMappingTestIsDark(2459981.48050928), std::nullopt);
  Object* moon = Object::create("Prosdural Moon");
  moon->add_component<MeshFilter>()->mesh = Mesh::quad("Moon Quad", {-1, -1}, {1, 1});
  auto material = std::make_shared<Material>(Shader::find("unlit"));
  moon->add_component<MeshRenderer>()->set_shared_material(material);
  material->set_color(Color::white());
  EXPECT_EQ(link.SphereMappingTestIsDark(2459981.48050928), false);
  material->set_color({0.05f, 0.05f, 0.05f, 1});
  EXPECT_EQ(link.SphereMappingTestIsDark(2459981.48050928), true);
  EXPECT_EQ(moon->layer(), 0);  // back on the default layer
}

// On the main scene's own sphere the probe's two moments read as they are: the nearly full Moon
// lit in its middle, the nearly new one dark, so the Moon's map needs no extra turn.
TEST_F(StartUpRenderTest, TheProbeFindsTheSpheresFullMoonLitAndItsNewMoonDark) {
  new_world();
  SceneManager::load_scene(content::kLoadingScene);
  run_until_loaded();
  step();
  AppShellLink link;
  EXPECT_EQ(link.SphereMappingTestIsDark(2459981.48050928), false);
  EXPECT_EQ(link.SphereMappingTestIsDark(2459966.39908568), true);
  EXPECT_FALSE(AppSettings::SPHERE_MAPPING_SHOULD_FLIP);
}

// Idle, the host steps at 5 frames a second: once the map has settled nothing reports movement,
// and ten seconds stepped so give the picture that ten seconds at 60 frames a second give.
TEST_F(StartUpRenderTest, TheIdleRateGivesTheSamePictureAsTheFullRate) {
  auto run = [&](double idle_dt) {
    new_world();
    SceneManager::load_scene(content::kLoadingScene);
    run_until_loaded();
    for (int i = 0; i < 120; ++i)
      step();
    FrameActivity::take();
    bool moved = false;
    const int n = static_cast<int>(10 / idle_dt + 0.5);
    for (int i = 0; i < n; ++i) {
      step(idle_dt);
      moved = FrameActivity::take() || moved;
    }
    EXPECT_FALSE(moved) << "something still moves at " << 1 / idle_dt << " frames a second";
    return screen.host->read_pixels();
  };
  const std::vector<uint8_t> full = run(1.0 / 60);
  const std::vector<uint8_t> idle = run(1.0 / Host::kIdleFrameRate);
  ASSERT_EQ(full.size(), idle.size());
  int off = 0;
  for (size_t i = 0; i < full.size(); ++i)
    off += std::abs(full[i] - idle[i]) > 8;
  EXPECT_LT(off, static_cast<int>(full.size() / 1000)) << off << " channels differ";
}

}  // namespace
}  // namespace qv::test
