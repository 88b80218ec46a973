#include "platform/zone_lookup/grid_zone_lookup.h"

#include <zlib.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/install_location.h"
#include "engine/core/log.h"

namespace qv::platform {
namespace {

constexpr std::uint32_t kVersion = 1;
constexpr std::uint32_t kBlockFlag = 0x80000000u;
// Far above the real body (under a megabyte): a corrupt size must not make us allocate gigabytes.
constexpr std::uint32_t kMaxBody = 64u << 20;

std::uint32_t read_u32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}
std::uint16_t read_u16(const std::uint8_t* p) {
  return std::uint16_t(p[0] | p[1] << 8);
}

// Bounds-checked reading of the inflated body.
struct Reader {
  const std::uint8_t* at;
  const std::uint8_t* end;
  bool ok = true;

  const std::uint8_t* take(std::size_t n) {
    if (!ok || std::size_t(end - at) < n) {
      ok = false;
      return nullptr;
    }
    const std::uint8_t* p = at;
    at += n;
    return p;
  }
  std::uint16_t u16() {
    const std::uint8_t* p = take(2);
    return p ? read_u16(p) : 0;
  }
  std::uint32_t u32() {
    const std::uint8_t* p = take(4);
    return p ? read_u32(p) : 0;
  }
};

bool fail(std::string_view source, std::string_view why) {
  engine::Log::error("zone grid " + std::string(source) + ": " + std::string(why) +
                     "; places get no zone");
  return false;
}

}  // namespace

GridZoneLookup::GridZoneLookup(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    fail(file.string(), "cannot be opened");
    return;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  if (in.bad()) {
    fail(file.string(), "cannot be read");
    return;
  }
  load(bytes, file.string());
}

GridZoneLookup::GridZoneLookup(std::span<const std::uint8_t> file_bytes, std::string_view source) {
  load(file_bytes, source);
}

std::filesystem::path GridZoneLookup::default_file() {
  return engine::InstallLocation::folder("", QV_ASSETS_DIR) / "tz" / "zone_grid.bin";
}

bool GridZoneLookup::load(std::span<const std::uint8_t> file, std::string_view source) {
  if (file.size() < 12 || std::memcmp(file.data(), "QVZG", 4) != 0)
    return fail(source, "is not a zone grid");
  if (read_u32(file.data() + 4) != kVersion) return fail(source, "has an unknown version");
  const std::uint32_t body_size = read_u32(file.data() + 8);
  if (body_size == 0 || body_size > kMaxBody) return fail(source, "has a bad body size");

  std::vector<std::uint8_t> body(body_size);
  uLongf inflated = body_size;
  if (uncompress(body.data(), &inflated, file.data() + 12, uLong(file.size() - 12)) != Z_OK ||
      inflated != body_size)
    return fail(source, "does not inflate (damaged or cut short)");

  Reader r{body.data(), body.data() + body.size()};
  const int columns = r.u16(), rows = r.u16(), tile = r.u16(), count = r.u16();
  if (!r.ok || columns == 0 || rows == 0 || count == 0 || tile == 0 || (tile & (tile - 1)) != 0 ||
      columns % tile != 0 || rows % tile != 0 || columns != 2 * rows || tile > 128)
    return fail(source, "has a bad grid shape");

  std::vector<std::string> zones;
  zones.reserve(count);
  for (int i = 0; i < count; i++) {
    const std::uint8_t* n = r.take(1);
    const std::uint8_t* text = n ? r.take(*n) : nullptr;
    if (!text || *n == 0) return fail(source, "has a bad zone id table");
    zones.emplace_back(reinterpret_cast<const char*>(text), *n);
  }

  // The index must fit in what is left of the body before it is allocated: a damaged shape of
  // 65534 x 32767 one-cell tiles would otherwise ask for 8 GiB.
  const std::size_t tiles = std::size_t(columns / tile) * std::size_t(rows / tile);
  if (tiles > std::size_t(r.end - r.at) / 4) return fail(source, "has a bad tile index");
  std::vector<std::uint32_t> index(tiles);
  for (auto& entry : index)
    entry = r.u32();
  const std::uint32_t blocks_size = r.u32();
  const std::uint8_t* blocks = r.take(blocks_size);
  if (!r.ok || r.at != r.end) return fail(source, "has a bad tile index");

  // Every entry is checked once here so that zone_at can trust offsets and ids.
  const std::size_t cells = std::size_t(tile) * tile;
  for (std::uint32_t entry : index) {
    if (!(entry & kBlockFlag)) {
      if (entry >= std::uint32_t(count)) return fail(source, "has a tile with a bad zone id");
      continue;
    }
    const std::size_t offset = entry & ~kBlockFlag;
    if (offset + 2 > blocks_size) return fail(source, "has a tile block out of bounds");
    const unsigned bits = blocks[offset], size = blocks[offset + 1] + 1u;
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8) return fail(source, "has a bad block");
    // A tile's cells take whole bytes: 2 x 2 cells of one bit still read one byte.
    if (offset + 2 + 2 * size + (cells * bits + 7) / 8 > blocks_size)
      return fail(source, "has a tile block out of bounds");
    for (unsigned k = 0; k < size; k++)
      if (read_u16(blocks + offset + 2 + 2 * k) >= count)
        return fail(source, "has a block with a bad zone id");
  }

  zones_ = std::move(zones);
  index_ = std::move(index);
  blocks_.assign(blocks, blocks + blocks_size);
  columns_ = columns;
  rows_ = rows;
  tile_shift_ = std::countr_zero(unsigned(tile));
  tiles_across_ = columns / tile;
  cells_per_degree_ = columns / 360.0;
  return true;
}

std::string_view GridZoneLookup::zone_at(double latitude, double longitude) const {
  if (index_.empty() || !std::isfinite(latitude) || !std::isfinite(longitude)) return {};

  // Clamped rows: +90 lands in the northernmost band, -90 (and beyond) in the southernmost.
  const double y = (90.0 - latitude) * cells_per_degree_;
  const int row = y <= 0 ? 0 : y >= rows_ ? rows_ - 1 : int(y);
  double east = longitude + 180.0;  // degrees east of the antimeridian
  if (east < 0 || east >= 360.0) {
    east = std::fmod(east, 360.0);  // exact, whatever the size
    if (east < 0) east += 360.0;
  }
  int column = int(east * cells_per_degree_);
  if (column >= columns_) column = 0;  // a value just below a whole turn, rounded up

  const std::uint32_t entry =
      index_[std::size_t(row >> tile_shift_) * tiles_across_ + (column >> tile_shift_)];
  if (!(entry & kBlockFlag)) return zones_[entry];

  const std::uint8_t* block = blocks_.data() + (entry & ~kBlockFlag);
  const unsigned bits = block[0], size = block[1] + 1u;
  const unsigned mask = (1u << tile_shift_) - 1;
  const unsigned cell = ((unsigned(row) & mask) << tile_shift_) | (unsigned(column) & mask);
  const unsigned bit = cell * bits;
  const unsigned k = (block[2 + 2 * size + (bit >> 3)] >> (bit & 7)) & ((1u << bits) - 1);
  // A palette of 3 zones packs 2 bits per cell: index 3 only comes from a damaged block.
  if (k >= size) return {};
  return zones_[read_u16(block + 2 + 2 * k)];
}

}  // namespace qv::platform
