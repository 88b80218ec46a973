// The zone grid asset: a file of any bytes, and (so the mutations reach past zlib's checksum) an
// inflated body of any bytes wrapped as a well-formed file.
//
// Input: one byte, then the rest. 0: the rest is the whole file. Otherwise the rest is the body,
// put behind "QVZG", version 1 and its size, deflated.
//
// Besides not crashing: a grid that loads answers for every place (each cell of a small grid, and
// poles, the antimeridian, huge and non-finite coordinates for any) either nothing or one of the
// zones it lists.
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "platform/zone_lookup/grid_zone_lookup.h"

using qv::platform::GridZoneLookup;

namespace {

void put_u32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

std::vector<uint8_t> wrap(std::span<const uint8_t> body) {
  std::vector<uint8_t> file = {'Q', 'V', 'Z', 'G'};
  put_u32(file, 1);
  put_u32(file, static_cast<uint32_t>(body.size()));
  uLongf packed = compressBound(body.size());
  std::vector<uint8_t> z(packed);
  if (compress2(z.data(), &packed, body.data(), body.size(), 1) != Z_OK) std::abort();
  file.insert(file.end(), z.begin(), z.begin() + static_cast<std::ptrdiff_t>(packed));
  return file;
}

void check(const GridZoneLookup& grid, double lat, double lon) {
  const std::string_view zone = grid.zone_at(lat, lon);
  if (zone.empty()) return;
  const auto zones = grid.zones();
  if (std::find(zones.begin(), zones.end(), zone) == zones.end()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    qv::engine::Log::set_sink([](qv::engine::Log::Level, std::string_view) {});
    return true;
  }();
  (void)quiet;
  if (size == 0) return 0;
  const std::span<const uint8_t> rest(data + 1, size - 1);
  const std::vector<uint8_t> file =
      data[0] == 0 ? std::vector<uint8_t>(rest.begin(), rest.end()) : wrap(rest);

  const GridZoneLookup grid(file, "fuzz input");
  if (!grid.loaded()) {
    if (!grid.zone_at(0, 0).empty() || !grid.zones().empty()) std::abort();
    return 0;
  }

  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const double lats[] = {90, 89.99999, 45, 0, -0.0, -45, -89.99999, -90, 91, -1e300, kNaN, kInf};
  const double lons[] = {-180, -179.99999, 0,     179.99999, 180,   359.99999,
                         360,  540,        -1e12, 1e300,     -kInf, kNaN};
  for (double lat : lats)
    for (double lon : lons)
      check(grid, lat, lon);

  // Every cell of a small grid (its shape is the body's first two fields).
  if (data[0] != 0 && rest.size() >= 4) {
    const int columns = rest[0] | rest[1] << 8, rows = rest[2] | rest[3] << 8;
    if (columns * rows <= 1 << 14) {
      for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
          check(grid, 90.0 - (r + 0.5) * 180.0 / rows, -180.0 + (c + 0.5) * 360.0 / columns);
    }
  }
  return 0;
}
