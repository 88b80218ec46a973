#include "platform/zone_lookup/zone_lookup.h"

#include <date/tz.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "platform/zone_lookup/fake_zone_lookup.h"
#include "platform/zone_lookup/grid_zone_lookup.h"
#include "platform/zone_lookup/zone_offset.h"

namespace qv::platform {
namespace {

using ::testing::HasSubstr;

const GridZoneLookup& grid() {
  static const GridZoneLookup g(GridZoneLookup::default_file());
  return g;
}

std::vector<std::uint8_t> read_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Captures log lines for the life of the object.
struct LogCapture {
  std::vector<std::string> errors;
  engine::Log::Sink before;
  LogCapture() {
    before = engine::Log::set_sink([this](engine::Log::Level level, std::string_view line) {
      if (level == engine::Log::Level::Error) errors.emplace_back(line);
    });
  }
  ~LogCapture() { engine::Log::set_sink(before); }
};

// ---- the committed grid ----------------------------------------------------------------------

struct Place {
  const char* name;
  double latitude;
  double longitude;
  const char* zone;
};

class KnownPlaces : public ::testing::TestWithParam<Place> {};

TEST_P(KnownPlaces, HaveTheirZone) {
  const Place& p = GetParam();
  ASSERT_TRUE(grid().loaded());
  EXPECT_EQ(grid().zone_at(p.latitude, p.longitude), p.zone) << p.name;
}

INSTANTIATE_TEST_SUITE_P(
    Grid, KnownPlaces,
    ::testing::Values(
        Place{"Riyadh", 24.7136, 46.6753, "Asia/Riyadh"},
        Place{"Mecca", 21.4225, 39.8262, "Asia/Riyadh"},
        // Either side of the Rio Grande: Texas keeps Mountain time with US rules, Chihuahua's
        // border city has its own zone since 2022.
        Place{"ElPaso", 31.7619, -106.4850, "America/Denver"},
        Place{"CiudadJuarez", 31.6904, -106.4245, "America/Ciudad_Juarez"},
        Place{"Gibraltar", 36.1408, -5.3536, "Europe/Gibraltar"},
        // A single cell of its own inside Rome: kept by the generator's enclave guard.
        Place{"Vatican", 41.9022, 12.4539, "Europe/Vatican"},
        Place{"Kathmandu", 27.7172, 85.3240, "Asia/Kathmandu"},
        Place{"ChathamIslands", -43.95, -176.56, "Pacific/Chatham"},
        Place{"LordHowe", -31.5553, 159.0821, "Australia/Lord_Howe"},
        Place{"Eucla", -31.677, 128.883, "Australia/Eucla"},
        Place{"Kiritimati", 1.8721, -157.4278, "Pacific/Kiritimati"},
        Place{"London", 51.5074, -0.1278, "Europe/London"},
        Place{"Dublin", 53.3498, -6.2603, "Europe/Dublin"},
        Place{"Paris", 48.8566, 2.3522, "Europe/Paris"},
        Place{"Moscow", 55.7558, 37.6173, "Europe/Moscow"},
        Place{"Cairo", 30.0444, 31.2357, "Africa/Cairo"},
        Place{"Casablanca", 33.5731, -7.5898, "Africa/Casablanca"},
        Place{"Nairobi", -1.2921, 36.8219, "Africa/Nairobi"},
        Place{"Tehran", 35.6892, 51.3890, "Asia/Tehran"},
        Place{"Kabul", 34.5553, 69.2075, "Asia/Kabul"},
        Place{"Dubai", 25.2048, 55.2708, "Asia/Dubai"},
        Place{"Mumbai", 19.0760, 72.8777, "Asia/Kolkata"},
        Place{"Beijing", 39.9042, 116.4074, "Asia/Shanghai"},
        Place{"Tokyo", 35.6762, 139.6503, "Asia/Tokyo"},
        Place{"Sydney", -33.8688, 151.2093, "Australia/Sydney"},
        Place{"Adelaide", -34.9285, 138.6007, "Australia/Adelaide"},
        Place{"NewYork", 40.7128, -74.0060, "America/New_York"},
        Place{"LosAngeles", 34.0522, -118.2437, "America/Los_Angeles"},
        Place{"Honolulu", 21.3069, -157.8583, "Pacific/Honolulu"},
        Place{"BuenosAires", -34.6037, -58.3816, "America/Argentina/Buenos_Aires"},
        Place{"SaoPaulo", -23.5505, -46.6333, "America/Sao_Paulo"},
        Place{"Reykjavik", 64.1466, -21.9426, "Atlantic/Reykjavik"},
        // Open sea: nautical zones by longitude band.
        Place{"MidAtlantic", 0.0, -30.0, "Etc/GMT+2"},
        Place{"SouthPacific", -40.0, -130.0, "Etc/GMT+9"},
        Place{"IndianOcean", -30.0, 80.0, "Etc/GMT-5"},
        // The poles: the North Pole is open sea, the South Pole keeps New Zealand time.
        Place{"NorthPole", 90.0, 0.0, "Etc/GMT"},
        Place{"SouthPole", -90.0, 0.0, "Antarctica/McMurdo"},
        // The 180° meridian from both sides, and a whole turn further.
        Place{"AntimeridianEast", 0.0, 180.0, "Etc/GMT+12"},
        Place{"AntimeridianWest", 0.0, -180.0, "Etc/GMT+12"},
        Place{"JustWestOfAntimeridian", 0.0, 179.99, "Etc/GMT-12"},
        Place{"ChukotkaAcross180", 66.0, 180.0, "Asia/Anadyr"},
        Place{"ChukotkaTurnLater", 66.0, 540.0, "Asia/Anadyr"},
        Place{"ChukotkaTurnEarlier", 66.0, -540.0, "Asia/Anadyr"},
        Place{"RiyadhTwoTurnsEast", 24.7136, 46.6753 + 720.0, "Asia/Riyadh"}),
    [](const auto& place) { return std::string(place.param.name); });

TEST(GridZoneLookup, LatitudesPastThePolesAreClamped) {
  EXPECT_EQ(grid().zone_at(95.0, 10.0), grid().zone_at(90.0, 10.0));
  EXPECT_EQ(grid().zone_at(-1000.0, 10.0), grid().zone_at(-90.0, 10.0));
  EXPECT_FALSE(grid().zone_at(1e300, -1e300).empty());
}

TEST(GridZoneLookup, InputThatIsNoPlaceHasNoZone) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  for (auto [lat, lon] : {std::pair{nan, 0.0}, {0.0, nan}, {nan, nan}, {inf, 0.0}, {0.0, -inf}})
    EXPECT_EQ(grid().zone_at(lat, lon), "") << lat << " " << lon;
}

TEST(GridZoneLookup, ZonesAreSortedUniqueAndInTheSystemTzdata) {
  const auto zones = grid().zones();
  ASSERT_GT(zones.size(), 400u);
  EXPECT_TRUE(std::is_sorted(zones.begin(), zones.end()));
  EXPECT_EQ(std::adjacent_find(zones.begin(), zones.end()), zones.end());
  for (const std::string& id : zones)
    EXPECT_NO_THROW(date::locate_zone(id)) << id;
}

TEST(ZoneLookup, CurrentIsTheGridUntilAFakeIsInstalled) {
  EXPECT_EQ(ZoneLookup::current().zone_at(24.7136, 46.6753), "Asia/Riyadh");
  FakeZoneLookup fake;
  fake.set_fallback("Etc/GMT-3");
  EXPECT_EQ(ZoneLookup::install(&fake), nullptr);
  EXPECT_EQ(ZoneLookup::current().zone_at(24.7136, 46.6753), "Etc/GMT-3");
  EXPECT_EQ(ZoneLookup::install(nullptr), &fake);
  EXPECT_EQ(ZoneLookup::current().zone_at(27.7172, 85.3240), "Asia/Kathmandu");
}

// ---- the text tables that go with the grid -----------------------------------------------------

// Split the way the app reads them: at every "," and "\n", empty pieces dropped.
std::vector<std::string> pieces(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::string> out;
  std::string piece;
  for (char c : text) {
    if (c == ',' || c == '\n') {
      if (!piece.empty()) out.push_back(piece);
      piece.clear();
    } else {
      piece += c;
    }
  }
  if (!piece.empty()) out.push_back(piece);
  return out;
}

struct Row {
  long offset;
  long offset_dst;
  std::string arabic;
};

// The zone table keyed by id, with the Arabic name of the same row.
const std::map<std::string, Row>& table() {
  static const std::map<std::string, Row> rows = [] {
    const std::filesystem::path assets = std::filesystem::path(QV_SOURCE_DIR) / "assets";
    const std::vector<std::string> zone = pieces(assets / "timezones.csv");
    const std::vector<std::string> arabic = pieces(assets / "Arabic_TZ2.txt");
    std::map<std::string, Row> out;
    EXPECT_EQ(zone.size() % 3, 0u);
    EXPECT_GE(zone.size(), 6u);
    EXPECT_EQ(arabic.size(), zone.size() / 3 - 1);  // one name per data row, no header
    for (std::size_t k = 0; 3 * (k + 1) + 2 < zone.size() && k < arabic.size(); k++) {
      const std::size_t at = 3 * (k + 1);
      std::size_t used = 0;
      const long offset = std::stol(zone[at + 1], &used);
      EXPECT_EQ(used, zone[at + 1].size()) << zone[at + 1];
      const long dst = std::stol(zone[at + 2], &used);
      EXPECT_EQ(used, zone[at + 2].size()) << zone[at + 2];
      EXPECT_TRUE(out.emplace(zone[at], Row{offset, dst, arabic[k]}).second) << zone[at];
    }
    return out;
  }();
  return rows;
}

TEST(ZoneTables, EveryZoneOfTheGridHasARow) {
  ASSERT_FALSE(table().empty());
  for (const std::string& id : grid().zones())
    EXPECT_TRUE(table().contains(id)) << id;
  EXPECT_EQ(table().size(), grid().zones().size());
}

TEST(ZoneTables, OffsetsAndNamesOfKnownZones) {
  struct Case {
    const char* zone;
    long offset;
    long offset_dst;
    const char* arabic;  // nullptr: not checked
  };
  for (const Case& c : {
           Case{"Asia/Riyadh", 10800, 10800, "الرياض"},
           Case{"Asia/Kathmandu", 20700, 20700, "كاتماندو"},
           Case{"Asia/Kolkata", 19800, 19800, nullptr},
           Case{"America/St_Johns", -12600, -9000, nullptr},
           Case{"Pacific/Chatham", 45900, 49500, nullptr},
           Case{"Australia/Lord_Howe", 37800, 39600, nullptr},  // half an hour of daylight saving
           Case{"America/Denver", -25200, -21600, nullptr},
           Case{"America/Ciudad_Juarez", -25200, -21600, nullptr},
           // tzdata's shift below standard: standard first, as the clock applies it all year
           // (Ireland's IST and Morocco's +01:00 hold most of the year), the shift second.
           Case{"Europe/Dublin", 3600, 0, "دبلن"},
           Case{"Africa/Casablanca", 3600, 0, nullptr},
           Case{"Africa/El_Aaiun", 3600, 0, nullptr},
           Case{"Europe/London", 0, 3600, nullptr},
           Case{"Etc/GMT", 0, 0, "غرينتش"},
           Case{"Etc/GMT-3", 10800, 10800, "غرينتش+٠٣:٠٠"},
           Case{"Etc/GMT+12", -43200, -43200, "غرينتش-١٢:٠٠"},
       }) {
    auto row = table().find(c.zone);
    ASSERT_NE(row, table().end()) << c.zone;
    EXPECT_EQ(row->second.offset, c.offset) << c.zone;
    EXPECT_EQ(row->second.offset_dst, c.offset_dst) << c.zone;
    if (c.arabic) {
      EXPECT_EQ(row->second.arabic, c.arabic) << c.zone;
    }
  }
}

// Every row against the system tzdata through the year the table was made for (2026), a day at a
// time: the first offset is the zone's standard time, the second one its clocks show that year,
// and where the shift goes below standard the first, which the clock applies all year, holds the
// greater part of it.
TEST(ZoneTables, OffsetsAreTzdatasOfTheYearStandardFirst) {
  const date::sys_days first = date::year{2026} / 1 / 1, last = date::year{2026} / 12 / 31;
  int shifted_down = 0;
  for (const auto& [zone, row] : table()) {
    std::map<long, int> days_at, standard_days_at;  // offset -> days at noon UTC
    for (date::sys_days day = first; day <= last; day += date::days{1}) {
      const auto o = zone_offset_at(zone, day + std::chrono::hours{12});
      ASSERT_TRUE(o) << zone;
      days_at[long(o->utc_offset.count())]++;
      if (o->standard) standard_days_at[long(o->utc_offset.count())]++;
    }
    if (!standard_days_at.empty()) {
      EXPECT_TRUE(standard_days_at.contains(row.offset)) << zone << " " << row.offset;
    }
    EXPECT_TRUE(days_at.contains(row.offset)) << zone << " " << row.offset;
    EXPECT_TRUE(days_at.contains(row.offset_dst)) << zone << " " << row.offset_dst;
    if (row.offset_dst < row.offset) {
      shifted_down++;
      EXPECT_GT(days_at[row.offset], days_at[row.offset_dst]) << zone;
    }
  }
  EXPECT_GE(shifted_down, 3);  // Casablanca, El Aaiun, Dublin
}

TEST(ZoneTables, ArabicNamesAreArabic) {
  for (const auto& [zone, row] : table()) {
    // Every name has at least one letter of the Arabic block (lead bytes 0xD8..0xDB).
    EXPECT_TRUE(
        std::any_of(row.arabic.begin(), row.arabic.end(),
                    [](char c) { return (unsigned char)c >= 0xD8 && (unsigned char)c <= 0xDB; }))
        << zone << ": " << row.arabic;
    EXPECT_EQ(row.arabic.find('\r'), std::string::npos) << zone;
  }
}

// ---- damaged and hand-made assets --------------------------------------------------------------

// The asset of an inflated body.
std::vector<std::uint8_t> grid_file(const std::vector<std::uint8_t>& body);

// A grid of 32 x 16 cells (11.25° each) in two 16 x 16 tiles: the western tile all zone 0, the
// eastern one a block with zones 0 and 1 in alternate rows.
std::vector<std::uint8_t> small_grid(std::uint16_t bad_palette_id = 1) {
  std::vector<std::uint8_t> body;
  auto u16 = [&](unsigned v) {
    body.push_back(std::uint8_t(v));
    body.push_back(std::uint8_t(v >> 8));
  };
  auto u32 = [&](std::uint32_t v) {
    u16(v & 0xffff);
    u16(v >> 16);
  };
  u16(32), u16(16), u16(16), u16(2);
  for (std::string id : {"Zone/A", "Zone/B"}) {
    body.push_back(std::uint8_t(id.size()));
    body.insert(body.end(), id.begin(), id.end());
  }
  u32(0);
  u32(0x80000000u);
  u32(2 + 4 + 32);
  body.push_back(1);  // bits per cell
  body.push_back(1);  // palette of two
  u16(0), u16(bad_palette_id);
  for (int row = 0; row < 16; row++)
    body.insert(body.end(), 2, row % 2 ? 0xff : 0x00);
  return grid_file(body);
}

// A grid of `columns` x `columns / 2` cells in tiles of `tile` cells a side, zone "Zone/A", its
// body ending with `rest` (the tile index and the blocks).
std::vector<std::uint8_t> grid_of_shape(unsigned columns, unsigned tile,
                                        std::vector<std::uint8_t> rest) {
  std::vector<std::uint8_t> body;
  for (unsigned v : {columns, columns / 2, tile, 1u}) {
    body.push_back(std::uint8_t(v));
    body.push_back(std::uint8_t(v >> 8));
  }
  body.push_back(6);
  body.insert(body.end(), {'Z', 'o', 'n', 'e', '/', 'A'});
  body.insert(body.end(), rest.begin(), rest.end());
  return grid_file(body);
}

std::vector<std::uint8_t> grid_file(const std::vector<std::uint8_t>& body) {
  uLongf size = compressBound(uLong(body.size()));
  std::vector<std::uint8_t> file(12 + size);
  compress(file.data() + 12, &size, body.data(), uLong(body.size()));
  file.resize(12 + size);
  std::copy_n("QVZG", 4, file.begin());
  file[4] = 1;
  file[8] = std::uint8_t(body.size());
  file[9] = std::uint8_t(body.size() >> 8);
  return file;
}

TEST(GridZoneLookup, ReadsTilesAndBlocks) {
  LogCapture log;
  const std::vector<std::uint8_t> file = small_grid();
  const GridZoneLookup g(file, "small grid");
  ASSERT_TRUE(g.loaded());
  EXPECT_THAT(g.zones(), ::testing::ElementsAre("Zone/A", "Zone/B"));
  EXPECT_EQ(g.zone_at(80.0, -100.0), "Zone/A");  // western tile
  EXPECT_EQ(g.zone_at(85.0, 100.0), "Zone/A");   // eastern tile, row 0
  EXPECT_EQ(g.zone_at(75.0, 100.0), "Zone/B");   // row 1
  EXPECT_EQ(g.zone_at(-85.0, 179.0), "Zone/B");  // row 15
  EXPECT_TRUE(log.errors.empty());
}

TEST(GridZoneLookup, DamagedAssetsAreLoggedAndAnswerNoZone) {
  const std::vector<std::uint8_t> good = small_grid();
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}});
  cases.push_back({"cut short", {good.begin(), good.begin() + long(good.size() / 2)}});
  auto magic = good;
  magic[0] = 'X';
  cases.push_back({"wrong magic", magic});
  auto version = good;
  version[4] = 9;
  cases.push_back({"unknown version", version});
  auto huge = good;
  huge[11] = 0x7f;
  cases.push_back({"body size out of reason", huge});
  auto flipped = good;
  flipped[good.size() / 2] ^= 0x55;
  cases.push_back({"flipped bits", flipped});
  cases.push_back({"zone id out of range", small_grid(7)});
  // Two tiles of 2 x 2 cells, the second a block of one bit a cell with a palette of one and
  // none of its cells (half a byte, still a byte to read).
  cases.push_back({"block without its cells",
                   grid_of_shape(4, 2, {0, 0, 0, 0, 0, 0, 0, 0x80, 4, 0, 0, 0, 1, 0, 0, 0})});
  // 65534 x 32767 one-cell tiles and no index behind them.
  cases.push_back({"tile index longer than the body", grid_of_shape(65534, 1, {0, 0, 0, 0})});
  for (const Case& c : cases) {
    LogCapture log;
    const GridZoneLookup g(c.bytes, "bad grid");
    EXPECT_FALSE(g.loaded()) << c.name;
    EXPECT_EQ(g.zone_at(24.7, 46.7), "") << c.name;
    EXPECT_TRUE(g.zones().empty()) << c.name;
    ASSERT_EQ(log.errors.size(), 1u) << c.name;
    EXPECT_THAT(log.errors[0], HasSubstr("bad grid")) << c.name;
  }
}

TEST(GridZoneLookup, MissingFileIsLoggedAndAnswersNoZone) {
  LogCapture log;
  const GridZoneLookup g(std::filesystem::path("/nonexistent/zone_grid.bin"));
  EXPECT_FALSE(g.loaded());
  EXPECT_EQ(g.zone_at(0, 0), "");
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_THAT(log.errors[0], HasSubstr("/nonexistent/zone_grid.bin"));
}

TEST(GridZoneLookup, CommittedAssetIsSmall) {
  // The grid is committed: it must stay a small file.
  EXPECT_LT(read_file(GridZoneLookup::default_file()).size(), 256u * 1024);
}

// ---- the fake ----------------------------------------------------------------------------------

TEST(FakeZoneLookup, AnswersItsAreasLastAddedFirstAndRecordsCalls) {
  FakeZoneLookup fake;
  EXPECT_EQ(fake.zone_at(0, 0), "");
  fake.set_fallback("Etc/GMT");
  fake.add_area(20, 30, 40, 50, "Asia/Riyadh");
  fake.add_area(24, 25, 46, 47, "Asia/Dubai");
  EXPECT_EQ(fake.zone_at(0, 0), "Etc/GMT");
  EXPECT_EQ(fake.zone_at(21, 41), "Asia/Riyadh");
  EXPECT_EQ(fake.zone_at(24.5, 46.5), "Asia/Dubai");
  EXPECT_EQ(fake.zone_at(30, 50), "Asia/Riyadh");  // edges belong to the area
  EXPECT_THAT(fake.zones(), ::testing::ElementsAre("Asia/Dubai", "Asia/Riyadh", "Etc/GMT"));
  ASSERT_EQ(fake.calls.size(), 5u);
  EXPECT_EQ(fake.calls[3].latitude, 24.5);
  EXPECT_EQ(fake.calls[3].longitude, 46.5);
}

}  // namespace
}  // namespace qv::platform
