// The zone lookup: reading the grid asset once, and one lookup (the app asks every frame in which
// the user drags the pin).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/zone_lookup/grid_zone_lookup.h"

namespace {

using qv::platform::GridZoneLookup;

void BM_LoadGrid(benchmark::State& state) {
  for (auto _ : state) {
    GridZoneLookup grid(GridZoneLookup::default_file());
    benchmark::DoNotOptimize(grid.loaded());
  }
}
BENCHMARK(BM_LoadGrid)->Unit(benchmark::kMillisecond);

// Places spread over the globe, so most lookups miss the cache as a first lookup in a frame would.
void BM_LookupRandomPlaces(benchmark::State& state) {
  const GridZoneLookup grid(GridZoneLookup::default_file());
  std::mt19937 rng(9);
  std::uniform_real_distribution<double> lat(-90, 90), lon(-180, 180);
  std::vector<std::pair<double, double>> places(1 << 16);
  for (auto& p : places) p = {lat(rng), lon(rng)};
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& p = places[i++ & (places.size() - 1)];
    benchmark::DoNotOptimize(grid.zone_at(p.first, p.second));
  }
}
BENCHMARK(BM_LookupRandomPlaces);

// The pin dragged across a border: the same few tiles, a mixed block each time.
void BM_LookupDragAcrossBorder(benchmark::State& state) {
  const GridZoneLookup grid(GridZoneLookup::default_file());
  double lon = -106.6;
  for (auto _ : state) {
    benchmark::DoNotOptimize(grid.zone_at(31.72, lon));
    lon = lon > -106.3 ? -106.6 : lon + 0.001;
  }
}
BENCHMARK(BM_LookupDragAcrossBorder);

}  // namespace
