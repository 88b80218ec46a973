// The app's per-frame CPU work on the map: the main scene with the Sun, the Moon and five planets
// on the disc while time spins (the brackets sliding, the markers gliding, the stickers turning,
// the disc's shader inputs), without drawing; the same with the sky dome and the declination paths
// shown as well. Each reports its heap allocations per frame (malloc is interposed in this
// binary). And the projection on its own.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <filesystem>

#include "content/scenes/main_scene.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "map/coordinate_conversion.h"
#include "map/earth_sript.h"
#include "map/latitude_path_line_render.h"
#include "map/sky_positions.h"
#include "shell/app_events.h"
#include "time/time_date.h"

namespace {
bool counting = false;
long allocations = 0;
}  // namespace

extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* malloc(std::size_t size) {
  if (counting) ++allocations;
  return __libc_malloc(size);
}

namespace {

using namespace qv;

// Counts the allocations of the timed loop and reports them per frame.
struct AllocationCount {
  benchmark::State& state;
  explicit AllocationCount(benchmark::State& s) : state(s) {
    allocations = 0;
    counting = true;
  }
  ~AllocationCount() {
    counting = false;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  }
};

struct MainWorld {
  engine::ManualClock clock{638448912000000000};  // 2024-03-01 12:00 UTC
  engine::World world{clock};
  // `full_sky`: the sky dome and the declination paths shown too (the direction bar, the scales
  // and the body sphere are always there).
  explicit MainWorld(bool full_sky = false) {
    // The scene saves its settings as it runs: into a folder of the bench's own, not the
    // working directory.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / "qv_map_frame_bench";
    std::filesystem::create_directories(data);
    engine::Application::set_persistent_data_path(data.string());
    engine::Application::set_screen(1080, 2160);
    engine::Input::reset();
    TimeDate::EngineOffsetHours = 0;
    content::register_main_scene();
    engine::SceneManager::load_scene(content::kMainScene);
    step();
    for (int planet : {2, 3, 5, 6, 7})
      EarthSript::Instance->AddCelestialObject(planet);
    if (full_sky) show_dome_and_paths();
    for (int i = 0; i < 30; ++i)
      step();
  }
  static void show_dome_and_paths() {
    if (engine::Object* dome = engine::Object::find("Sky Dome"))
      if (auto* sky = dome->get_component<SkyPositions>())
        if (sky->CelestialCpmpass) sky->CelestialCpmpass->set_active(true);
    if (engine::Object* visual = engine::Object::find("Visual Setting"))
      if (auto* paths = visual->get_component<LatitudePathLineRender>()) paths->set_enabled(true);
  }
  ~MainWorld() {
    AppEvents::ClearAll();
    TimeDate::EngineOffsetHours = 0;
  }
  void step() {
    clock.advance(1.0 / 60);
    world.step();
  }
};

// Time running at 3 hours per second of frames (a brisk flick): every bracket slides now and then.
void BM_MapFrameTimeSpinning(benchmark::State& state) {
  MainWorld m;
  AllocationCount count(state);
  for (auto _ : state) {
    TimeDate::EngineOffsetHours += 0.05;
    m.step();
  }
}
BENCHMARK(BM_MapFrameTimeSpinning)->Unit(benchmark::kMicrosecond);

// A hard fling, an hour of sky per frame: past the brackets' reach, every body is computed afresh.
void BM_MapFrameFastFling(benchmark::State& state) {
  MainWorld m;
  AllocationCount count(state);
  for (auto _ : state) {
    TimeDate::EngineOffsetHours += 1.0;
    m.step();
  }
}
BENCHMARK(BM_MapFrameFastFling)->Unit(benchmark::kMicrosecond);

// The clock at rest: the brackets interpolate, nothing slides.
void BM_MapFrameAtRest(benchmark::State& state) {
  MainWorld m;
  AllocationCount count(state);
  for (auto _ : state)
    m.step();
}
BENCHMARK(BM_MapFrameAtRest)->Unit(benchmark::kMicrosecond);

// The whole main scene: the bar, the scales, the sphere, the dome and the paths, time spinning.
void BM_MapFrameFullSkyTimeSpinning(benchmark::State& state) {
  MainWorld m(true);
  AllocationCount count(state);
  for (auto _ : state) {
    TimeDate::EngineOffsetHours += 0.05;
    m.step();
  }
}
BENCHMARK(BM_MapFrameFullSkyTimeSpinning)->Unit(benchmark::kMicrosecond);

// The whole main scene with the clock at rest.
void BM_MapFrameFullSkyAtRest(benchmark::State& state) {
  MainWorld m(true);
  AllocationCount count(state);
  for (auto _ : state)
    m.step();
}
BENCHMARK(BM_MapFrameFullSkyAtRest)->Unit(benchmark::kMicrosecond);

void BM_GeographicToWorldAndBack(benchmark::State& state) {
  MainWorld m;
  float lon = 0;
  for (auto _ : state) {
    lon += 0.37f;
    engine::Vec2 p = CoordinateConversion::GeographicToWorld2D(lon, 23.4f);
    benchmark::DoNotOptimize(CoordinateConversion::World2DToGeographic(p));
  }
}
BENCHMARK(BM_GeographicToWorldAndBack);

}  // namespace
