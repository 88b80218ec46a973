// Cost of the chapter modules under the C interface, to see where a position's time goes.
#include <benchmark/benchmark.h>

#include <vector>

#include "fast_trig.h"
#include "moon.h"
#include "names.h"
#include "nutation.h"
#include "rise_transit_set.h"
#include "vsop87.h"

namespace {

using namespace qoraa;

double next_tau() {
  static double tau = 0.025;
  // Scaled by 365250 as the callers below do, a step is 0.036525 of a day, or about 53 minutes.
  tau += 1e-7;
  return tau;
}

void BM_Vsop87(benchmark::State& state) {
  // The planets and their labels are matched by index, and the registered range 0 to 2 must fit
  // both arrays; a planet added to one needs a label and a wider range.
  const vsop87::Planet* planets[] = {&vsop87::kEarth, &vsop87::kMercury, &vsop87::kSaturn};
  const char* names[] = {"Earth (195 terms)", "Mercury (248 terms)", "Saturn (632 terms)"};
  const vsop87::Planet& p = *planets[state.range(0)];
  state.SetLabel(names[state.range(0)]);
  for (auto _ : state)
    benchmark::DoNotOptimize(vsop87::evaluate(p, next_tau()));
}
BENCHMARK(BM_Vsop87)->DenseRange(0, 2);

void BM_Nutation(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(nutation::at(2451545.0 + next_tau() * 365250));
}
BENCHMARK(BM_Nutation);

void BM_MoonSeries(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(moon::geocentric(2451545.0 + next_tau() * 365250));
}
BENCHMARK(BM_MoonSeries);

void BM_SinCos(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<double> x(n), s(n), c(n);
  // Spreads the angles over both signs and several turns: 63 of them run from -11 to 11.94, and
  // 640 reach 225.43.
  for (int i = 0; i < n; ++i)
    x[i] = 0.37 * i - 11.0;
  for (auto _ : state) {
    // One changed input keeps the batch from being the same on successive passes, at little cost
    // to the timing.
    x[0] = next_tau();
    trig::sin_cos(x.data(), s.data(), c.data(), n);
    benchmark::DoNotOptimize(s.data());
    benchmark::DoNotOptimize(c.data());
  }
  // Counts angles rather than calls, so the rates for 63 and 640 can be compared directly.
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SinCos)->Arg(63)->Arg(640);

// The event search with its cost in samples: asked for by the walks, and computed (the rest are
// moments asked for again within the call).
void BM_RiseSetSearchSamples(benchmark::State& state) {
  const Body body = static_cast<Body>(state.range(0));
  double jd = 2460676.5;
  rise_transit_set::Cost total;
  for (auto _ : state) {
    jd += 0.37;
    // A new record for the search, so that adding it to the total below counts its samples once.
    rise_transit_set::Cost cost;
    benchmark::DoNotOptimize(rise_transit_set::search(jd, body, -39.8262, 21.4225, &cost));
    total.samples += cost.samples;
    total.computed += cost.computed;
  }
  // kAvgIterations divides the sum by the number of iterations: 10 searches with 5000 samples in
  // total report 500.
  state.counters["samples"] = benchmark::Counter(total.samples, benchmark::Counter::kAvgIterations);
  state.counters["computed"] =
      benchmark::Counter(total.computed, benchmark::Counter::kAvgIterations);
  state.SetLabel(names::body(body));
}
// The arguments are the enum's own values, because the benchmark casts them straight back to Body.
BENCHMARK(BM_RiseSetSearchSamples)
    ->Arg(static_cast<int>(Body::Sun))
    ->Arg(static_cast<int>(Body::Moon))
    ->Arg(static_cast<int>(Body::Mars));

}  // namespace
