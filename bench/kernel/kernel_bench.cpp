// Cost of the kernel's per-frame calls through the C interface.
#include <benchmark/benchmark.h>

#include "QorAA.h"

namespace {

// A fresh moment each call: nothing may be reused between frames.
double next_jd() {
  // Static, so the benchmarks that call this share one running date, and where one starts depends
  // on how many calls came before it.
  static double jd = 2460676.5;
  jd += 0.000123;
  // A step is about 10.6 seconds of time, so the range of 3650 days lasts some 29.7 million calls
  // before the date starts again.
  if (jd > 2460676.5 + 3650) jd = 2460676.5;
  return jd;
}

void BM_GetGeocentricRaDecl(benchmark::State& state) {
  const int32_t body = static_cast<int32_t>(state.range(0));
  state.SetLabel(CbodyToString(body));
  for (auto _ : state) {
    CelestialBodyDetails d{};
    GetGeocentricRaDecl(next_jd(), body, &d, 0);
    // Makes the result count as used, so the compiler cannot drop the call being timed.
    benchmark::DoNotOptimize(d);
  }
}
// DenseRange includes both ends, giving nine runs, for bodies 1 to 9.
BENCHMARK(BM_GetGeocentricRaDecl)->DenseRange(1, 9);

void BM_GetTopocentricRaDecl(benchmark::State& state) {
  CelestialBodyDetails moon{};
  GetGeocentricRaDecl(2460676.5, 1, &moon, 0);
  for (auto _ : state) {
    // Only the moment changes in the loop. The Moon's other details stay as computed once above,
    // which keeps the geocentric work out of the timing.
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

// Event searches and year tables through the C interface, each call at a fresh moment.
void BM_GetRiseSetTimes(benchmark::State& state) {
  const int32_t body = static_cast<int32_t>(state.range(0));
  state.SetLabel(CbodyToString(body));
  double jd = 2460676.5;
  for (auto _ : state) {
    // Moves the start to another part of the day on successive calls: 0.37, 0.74, then 0.11 of a
    // day past the first. The fractions repeat after 100 calls.
    jd += 0.37;
    RiseTransSetInfo* events = nullptr;
    int32_t count = 0;
    GetRiseSetTimes(&events, &count, jd, body, -39.8262, 21.4225);
    benchmark::DoNotOptimize(events);
    // Inside the timed loop, so the cost of freeing is counted with the search; events must not be
    // read after it.
    FreeAll();
  }
}
BENCHMARK(BM_GetRiseSetTimes)->Arg(4)->Arg(1)->Arg(5);

void BM_MoonPhasesOfTheYear(benchmark::State& state) {
  int32_t year = 1900;
  for (auto _ : state) {
    YearMoonPhasesData* phases = nullptr;
    int32_t count = 0;
    MoonPhasesOfTheYear(year, &phases, &count);
    benchmark::DoNotOptimize(phases);
    FreeAll();
    // Walks the 201 years from 1900 to 2100 and wraps, so two calls in a row do not ask for the
    // same year.
    year = year == 2100 ? 1900 : year + 1;
  }
}
BENCHMARK(BM_MoonPhasesOfTheYear);

void BM_MoonPerigeeApogeeOfTheYear(benchmark::State& state) {
  int32_t year = 1900;
  for (auto _ : state) {
    YearMoonPerigeeApogeeData* apsides = nullptr;
    int32_t count = 0;
    MoonPerigeeApogeeOfTheYear(year, &apsides, &count);
    benchmark::DoNotOptimize(apsides);
    FreeAll();
    year = year == 2100 ? 1900 : year + 1;
  }
}
BENCHMARK(BM_MoonPerigeeApogeeOfTheYear);

// A planet's face as the body visualiser asks for it, a minute of time apart (the precession is
// formed once a day).
void BM_GetSubObserverSolarPoints(benchmark::State& state) {
  double jd = 2460310.5;
  for (auto _ : state) {
    SolarObserverProperties points{};
    GetSubObserverSolarPoints(jd, static_cast<int32_t>(state.range(0)), &points);
    benchmark::DoNotOptimize(points);
    // 1440 steps make a day, so about one call in 1440 bears the cost of forming the precession.
    jd += 1.0 / 1440;
  }
}
BENCHMARK(BM_GetSubObserverSolarPoints)->Arg(5)->Arg(6)->Arg(8);
