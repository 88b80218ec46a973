// The clock's tick and the body bracket's interpolation path: both run every frame.
#include <benchmark/benchmark.h>

#include "engine/core/clock.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "sky/icbody.h"
#include "time/time_date.h"

namespace {

using namespace qv;

// One frame of a world holding only the clock (no displays attached, so no text is made).
void BM_ClockTick(benchmark::State& state) {
  engine::ManualClock clock(638448912000000000);
  engine::World world(clock);
  engine::Object::create("Time")->add_component<TimeDate>();
  for (auto _ : state) {
    clock.advance(1.0 / 60);
    world.step();
    benchmark::DoNotOptimize(TimeDate::GreenwitchSiderealtime);
  }
}
BENCHMARK(BM_ClockTick);

// A bracket that only interpolates: the clock stays inside it.
void BM_BracketInterpolation(benchmark::State& state) {
  engine::ManualClock clock(638448912000000000);
  engine::World world(clock);
  engine::Object::create("Time")->add_component<TimeDate>();
  world.step();
  icbody moon;
  moon.cbody(0.7f, CbodyName::Moon);
  for (auto _ : state) benchmark::DoNotOptimize(moon.cbody(0.7f, CbodyName::Moon));
}
BENCHMARK(BM_BracketInterpolation);

}  // namespace
