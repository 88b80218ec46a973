// The desktop zone lookup: a grid of 0.05° cells (7200 x 3600), one zone per cell, read from the
// committed asset assets/tz/zone_grid.bin (written by tools/zone_grid/generate.mjs).
//
// The asset, all numbers little-endian:
//   "QVZG", u32 version (1), u32 size of the body once inflated, then the body as one zlib stream.
//   body: u16 columns, u16 rows, u16 tile side T (a power of two dividing both), u16 zone count N;
//         N zone ids, each a u8 length and ASCII text, sorted;
//         the tile index, (columns/T) x (rows/T) u32 in rows from the north-west corner: bit 31
//         clear, the zone id (0..N-1) of the whole tile; set, the byte offset of the tile's block;
//         u32 size of the blocks, then the blocks: u8 bits per cell (1, 2, 4 or 8), u8 palette
//         size - 1, the palette as u16 zone ids, then T x T palette indices in rows, packed from
//         the low bit of each byte up.
// Row 0 is the band from +90° down to +89.95°, column 0 the band from -180° eastwards; a cell's
// zone is the one at its centre.
//
// A missing, short or corrupt file is logged as an error and leaves the lookup empty: every place
// then has no zone, nothing crashes.
//
//   GridZoneLookup grid(GridZoneLookup::default_file());
//   if (grid.loaded()) std::cout << grid.zone_at(27.7172, 85.3240) << "\n";  // Asia/Kathmandu
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/zone_lookup/zone_lookup.h"

namespace qv::platform {

class GridZoneLookup final : public ZoneLookup {
 public:
  // An empty lookup: no zone anywhere.
  GridZoneLookup() = default;
  // Reads the grid from `file` (see loaded()).
  explicit GridZoneLookup(const std::filesystem::path& file);
  // Reads the grid from the bytes of an asset file; `source` names it in the log.
  GridZoneLookup(std::span<const std::uint8_t> file_bytes, std::string_view source);

  // The grid in the installed share folder, or in the source tree's assets folder for a program
  // in the build tree.
  static std::filesystem::path default_file();

  // False when the asset could not be read (the error was logged then).
  bool loaded() const { return !index_.empty(); }

  std::string_view zone_at(double latitude, double longitude) const override;
  std::span<const std::string> zones() const override { return zones_; }

 private:
  bool load(std::span<const std::uint8_t> file_bytes, std::string_view source);

  std::vector<std::string> zones_;
  std::vector<std::uint32_t> index_;  // per tile; see the layout above
  std::vector<std::uint8_t> blocks_;
  int columns_ = 0;
  int rows_ = 0;
  int tile_shift_ = 0;  // tile side = 1 << tile_shift_
  int tiles_across_ = 0;
  double cells_per_degree_ = 0;
};

}  // namespace qv::platform
