// The observer quantities of the sky model: all nine bodies on a cache miss, and a cached call.
#include <benchmark/benchmark.h>

#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "sky/astro_main.h"
#include "sky/shown_sky.h"

namespace {

using namespace qv;

std::vector<CBody> nine_bodies() {
  AstroMain::Lon = 46.6753f;
  AstroMain::Lat = 24.7136f;
  AstroMain::update(engine::DateTime(2025, 3, 30, 9, 0, 0, 0, engine::DateTimeKind::Utc));
  std::vector<CBody> bodies;
  for (int b = 1; b <= 9; ++b)
    bodies.push_back(AstroMain::CalculateCbody(static_cast<CbodyName>(b)));
  return bodies;
}

// A frame per iteration: every record's cache is stale, so each body is computed once.
void BM_ObserverDataNineBodiesMiss(benchmark::State& state) {
  engine::ManualClock clock;
  engine::World world(clock);
  auto bodies = nine_bodies();
  // The Sun record comes from the markers in the app; here it is kept, not recomputed per body.
  ShownSky::Sun = bodies[3];
  for (auto _ : state) {
    state.PauseTiming();
    clock.advance(1 / 60.0);
    world.step();
    state.ResumeTiming();
    for (CBody& b : bodies)
      benchmark::DoNotOptimize(b.observer_data());
  }
  ShownSky::Reset();
}
BENCHMARK(BM_ObserverDataNineBodiesMiss);

void BM_ObserverDataCached(benchmark::State& state) {
  engine::ManualClock clock;
  engine::World world(clock);
  world.step();
  CBody moon = nine_bodies()[0];
  moon.observer_data();
  for (auto _ : state)
    benchmark::DoNotOptimize(moon.observer_data());
}
BENCHMARK(BM_ObserverDataCached);

}  // namespace
