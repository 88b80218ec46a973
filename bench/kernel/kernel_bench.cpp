// Cost of the kernel's per-frame calls through the C interface.
#include <benchmark/benchmark.h>

#include "QorAA.h"

namespace {

// A fresh moment each call: nothing may be reused between frames.
double next_jd() {
  static double jd = 2460676.5;
  jd += 0.000123;
  if (jd > 2460676.5 + 3650) jd = 2460676.5;
  return jd;
}

void BM_GetGeocentricRaDecl(benchmark::State& state) {
  const int32_t body = static_cast<int32_t>(state.range(0));
  state.SetLabel(CbodyToString(body));
  for (auto _ : state) {
    CelestialBodyDetails d{};
    GetGeocentricRaDecl(next_jd(), body, &d, 0);
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(BM_GetGeocentricRaDecl)->DenseRange(1, 9);

void BM_GetTopocentricRaDecl(benchmark::State& state) {
  CelestialBodyDetails moon{};
  GetGeocentricRaDecl(2460676.5, 1, &moon, 0);
  for (auto _ : state) {
    moon.TT_JD = next_jd();
    Vec2 topo{};
    GetTopocentricRaDecl(&topo, moon, -46.7, 24.6, 194, 0);
    benchmark::DoNotOptimize(topo);
  }
}
BENCHMARK(BM_GetTopocentricRaDecl);

void BM_Get_Azim_Alt(benchmark::State& state) {
  const Vec2 place{5.5, 21.25};
  for (auto _ : state) {
    Vec2 hz{};
    Get_Azim_Alt(next_jd(), place, &hz, -46.7, 24.6, 1010.0f, 10.0f);
    benchmark::DoNotOptimize(hz);
  }
}
BENCHMARK(BM_Get_Azim_Alt);

void BM_SiderealTime(benchmark::State& state) {
  const int32_t apparent = static_cast<int32_t>(state.range(0));
  state.SetLabel(apparent ? "apparent" : "mean");
  for (auto _ : state)
    benchmark::DoNotOptimize(SiderealTime(next_jd(), apparent));
}
BENCHMARK(BM_SiderealTime)->Arg(0)->Arg(1);

}  // namespace
