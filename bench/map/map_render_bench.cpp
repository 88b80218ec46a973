// The main scene drawn off screen at 1080×2160 (SDL's offscreen driver with Mesa's software
// rasteriser on machines without a GPU): the whole frame, CPU work and the draw, with glFinish
// through the read-back of one pixel so the GPU's time is counted; once as the app starts (the
// direction bar, the scales and the body sphere) and once with the sky dome and the declination
// paths shown too.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "content/scenes/main_scene.h"
#include "engine/core/clock.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/host/host.h"
#include "engine/render/device.h"
#include "engine/render/gl_device.h"
#include "engine/render/scene_renderer.h"
#include "map/earth_sript.h"
#include "map/latitude_path_line_render.h"
#include "map/sky_positions.h"
#include "shell/app_events.h"
#include "time/time_date.h"

namespace {

using namespace qv;

void show_dome_and_paths() {
  if (engine::Object* dome = engine::Object::find("Sky Dome"))
    if (auto* sky = dome->get_component<SkyPositions>())
      if (sky->CelestialCpmpass) sky->CelestialCpmpass->set_active(true);
  if (engine::Object* visual = engine::Object::find("Visual Setting"))
    if (auto* paths = visual->get_component<LatitudePathLineRender>()) paths->set_enabled(true);
}

void run_frames(benchmark::State& state, bool full_sky) {
  engine::HostOptions options;
  options.headless = true;
  options.width = 1080;
  options.height = 2160;
  options.data_dir = (std::filesystem::temp_directory_path() / "qv_map_render_bench").string();
  engine::Host host(options);
  if (!host.open()) {
    state.SkipWithError(host.error().c_str());
    return;
  }
  auto gl = engine::GlDevice::create();
  if (!gl) {
    state.SkipWithError("no GL device");
    return;
  }
  engine::Device::install(gl.get());
  {
    engine::ManualClock clock(638448912000000000);
    engine::World world(clock);
    engine::SceneRenderer scenes;
    world.set_render_hook([&] { scenes.render_frame(); });
    content::register_main_scene();
    engine::SceneManager::load_scene(content::kMainScene);
    clock.advance(1.0 / 60);
    world.step();
    for (int planet : {2, 3, 5, 6, 7})
      EarthSript::Instance->AddCelestialObject(planet);
    if (full_sky) show_dome_and_paths();
    for (int i = 0; i < 10; ++i) {
      clock.advance(1.0 / 60);
      world.step();
    }
    for (auto _ : state) {
      TimeDate::EngineOffsetHours += 0.05;
      clock.advance(1.0 / 60);
      world.step();
      benchmark::DoNotOptimize(host.read_pixels());
    }
    AppEvents::ClearAll();
  }
  engine::Device::install(nullptr);
  TimeDate::EngineOffsetHours = 0;
}

void BM_OffscreenFrame1080x2160(benchmark::State& state) {
  run_frames(state, false);
}
BENCHMARK(BM_OffscreenFrame1080x2160)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_OffscreenFrameFullSky1080x2160(benchmark::State& state) {
  run_frames(state, true);
}
BENCHMARK(BM_OffscreenFrameFullSky1080x2160)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
