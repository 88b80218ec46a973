// The app's per-frame CPU work on the map: the main scene with the Sun, the Moon and five planets
// on the disc while time spins (the brackets sliding, the markers gliding, the stickers turning,
// the disc's shader inputs), without drawing. And the projection on its own.
#include <benchmark/benchmark.h>

#include "content/scenes/main_scene.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/input.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "map/coordinate_conversion.h"
#include "map/earth_sript.h"
#include "shell/app_events.h"
#include "time/time_date.h"

namespace {

using namespace qv;

struct MainWorld {
  engine::ManualClock clock{638448912000000000};  // 2024-03-01 12:00 UTC
  engine::World world{clock};
  MainWorld() {
    engine::Application::set_screen(1080, 2160);
    engine::Input::reset();
    TimeDate::EngineOffsetHours = 0;
    content::register_main_scene();
    engine::SceneManager::load_scene(content::kMainScene);
    step();
    for (int planet : {2, 3, 5, 6, 7})
      EarthSript::Instance->AddCelestialObject(planet);
    for (int i = 0; i < 30; ++i)
      step();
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
  for (auto _ : state) {
    TimeDate::EngineOffsetHours += 0.05;
    m.step();
  }
}
BENCHMARK(BM_MapFrameTimeSpinning)->Unit(benchmark::kMicrosecond);

// A hard fling, an hour of sky per frame: past the brackets' reach, every body is computed afresh.
void BM_MapFrameFastFling(benchmark::State& state) {
  MainWorld m;
  for (auto _ : state) {
    TimeDate::EngineOffsetHours += 1.0;
    m.step();
  }
}
BENCHMARK(BM_MapFrameFastFling)->Unit(benchmark::kMicrosecond);

// The clock at rest: the brackets interpolate, nothing slides.
void BM_MapFrameAtRest(benchmark::State& state) {
  MainWorld m;
  for (auto _ : state)
    m.step();
}
BENCHMARK(BM_MapFrameAtRest)->Unit(benchmark::kMicrosecond);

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
