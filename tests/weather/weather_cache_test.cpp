// The weather cache "WeatherData.sdat": its bytes as written, a file read back whole, the
// 41-block rule and the fallback to the last download's count, short and damaged files, and
// nothing read before any download.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <limits>
#include <vector>

#include "tests/weather/weather_fixture.h"
#include "weather/weather_data_save.h"

namespace qv::test {
namespace {

using Bytes = std::vector<uint8_t>;

// A path that can't be opened yields an empty vector rather than an error, so a missing cache
// shows up as a size mismatch in the caller. Binary mode keeps the bytes untranslated.
Bytes read_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}
// Opening an ofstream this way truncates, so a shorter case written after a longer one leaves no
// tail of the old bytes.
void write_bytes(const fs::path& p, const Bytes& b) {
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}
// Joins `n` bytes, lowest first: D1 02 00 00 gives 0x2D1 = 721. `at()` throws past the end, so a
// short file fails the test instead of reading stray memory; `n` may be at most 8.
uint64_t le(const Bytes& b, size_t at, size_t n) {
  uint64_t v = 0;
  for (size_t i = 0; i < n; ++i)
    v |= static_cast<uint64_t>(b.at(at + i)) << (8 * i);
  return v;
}

// `n` records an hour apart from 14 April 2025 00:00 UT.
std::vector<AllWeatherData> records(int n) {
  std::vector<AllWeatherData> out;
  // Descriptions alternate between 10 and 9 characters, so neighbouring blocks differ in length by
  // one byte; the cut positions computed further down depend on this.
  for (int i = 0; i < n; ++i)
    out.push_back({i % 2 ? "clear sky" : "few clouds", 20.5f + i, i % 2 ? 800 : 801, 10 + i,
                   2460779.5 + i / 24.0});
  return out;
}

class WeatherCacheTest : public WeatherTest {
 protected:
  // A nonzero download time is needed before LoadData reads anything; 41 is the count the fallback
  // uses unless a test changes it.
  WeatherCacheTest() {
    AppData::Last_Time_Weth_Data_Colcted = unix_now() - 60;
    AppData::WeatherDataElements = 41;
  }
  fs::path cache() const { return folder / "WeatherData.sdat"; }
  // The length of a file holding the header and `blocks` blocks of records(…).
  static size_t header_size(const std::string& city, const std::string& country) {
    // Holds only for names under 128 bytes, whose length fits one byte. The final 8 are the two
    // temperature floats: Riyadh and SA give 1 + 6 + 1 + 2 + 8 = 18.
    return 1 + city.size() + 1 + country.size() + 8;
  }
};

TEST_F(WeatherCacheTest, WritesTheLayoutByteForByte) {
  const std::string city(200, 'R');  // a length of two LEB128 bytes: 0xC8 0x01
  WeatherDataSave::Contents c{city, "SA", 35.5f, -2.25f, {{"haze", 31.07f, 721, 14, 2460780.25}}};
  ASSERT_TRUE(WeatherDataSave::SaveData(c));
  const Bytes b = read_bytes(cache());
  // The sum leaves no room for a block count: the file doesn't say how many records it holds, so a
  // reader must bring the number itself.
  ASSERT_EQ(b.size(), 2 + 200 + 1 + 2 + 4 + 4 + (1 + 4) + 4 + 4 + 8 + 4);
  EXPECT_EQ(b[0], 0xC8);
  EXPECT_EQ(b[1], 0x01);
  EXPECT_EQ(b[2], 'R');
  // Two length bytes plus 200 letters put the country's length at 202.
  size_t at = 202;
  EXPECT_EQ(b[at], 2);
  EXPECT_EQ(std::string(b.begin() + at + 1, b.begin() + at + 3), "SA");
  at += 3;
  // The highest temperature is stored before the lowest. Comparing through bit_cast checks the
  // stored bit pattern, not a converted value.
  EXPECT_EQ(std::bit_cast<float>(static_cast<uint32_t>(le(b, at, 4))), 35.5f);
  EXPECT_EQ(std::bit_cast<float>(static_cast<uint32_t>(le(b, at + 4, 4))), -2.25f);
  at += 8;
  EXPECT_EQ(b[at], 4);
  EXPECT_EQ(std::string(b.begin() + at + 1, b.begin() + at + 5), "haze");
  at += 5;
  EXPECT_EQ(std::bit_cast<float>(static_cast<uint32_t>(le(b, at, 4))), 31.07f);
  EXPECT_EQ(le(b, at + 4, 4), 721u);
  EXPECT_EQ(std::bit_cast<double>(le(b, at + 8, 8)), 2460780.25);  // the time before ...
  EXPECT_EQ(le(b, at + 16, 4), 14u);                               // ... the humidity
}

TEST_F(WeatherCacheTest, ReadsBackWhatItWrote) {
  WeatherDataSave::Contents c{"الرياض", "SA", 35.2f, 22.9f, records(41)};
  ASSERT_TRUE(WeatherDataSave::SaveData(c));
  WeatherDataSave::Contents back = WeatherDataSave::LoadData();
  EXPECT_TRUE(back.header);
  EXPECT_EQ(back.City, c.City);
  EXPECT_EQ(back.Country, "SA");
  EXPECT_EQ(back.MaxTemp, 35.2f);
  EXPECT_EQ(back.MinTemp, 22.9f);
  EXPECT_EQ(back.list, c.list);
  // A full 41-block file must be read without the fallback, which would log this line.
  EXPECT_EQ(lines_with("Load 2"), 0u);
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 2);  // and QorS.sdat
}

TEST_F(WeatherCacheTest, ReadsFortyOneBlocksAndFallsBackToTheLastDownloadsCount) {
  struct Case {
    const char* what;
    int written, elements, read;
    size_t load2;
  };
  const Case cases[] = {
      {"a download's 41 blocks", 41, 41, 41, 0},
      {"more than 41 blocks: the first 41", 45, 45, 41, 0},
      {"38 forecast entries: all 39 by the fallback", 39, 39, 39, 1},
      {"fewer blocks than the count: no data", 39, 41, 0, 1},
      {"no blocks", 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    // Each case counts its own fallback lines, so those of the previous case must go.
    log.clear();
    AppData::WeatherDataElements = c.elements;
    ASSERT_TRUE(WeatherDataSave::SaveData({"Riyadh", "SA", 30, 20, records(c.written)}));
    WeatherDataSave::Contents back = WeatherDataSave::LoadData();
    EXPECT_EQ(back.list.size(), static_cast<size_t>(c.read)) << c.what;
    EXPECT_EQ(lines_with(" Load 2"), c.load2) << c.what;
    if (c.read > 0) {
      // For 45 written blocks this keeps the first 41, proving that the surplus is dropped from
      // the end.
      auto expected = records(c.written);
      expected.resize(c.read);
      EXPECT_EQ(back.list, expected) << c.what;
    }
  }
}

TEST_F(WeatherCacheTest, AShortOrDamagedFileGivesNoWrongRecords) {
  ASSERT_TRUE(WeatherDataSave::SaveData({"Riyadh", "SA", 30, 20, records(41)}));
  const Bytes whole = read_bytes(cache());
  const size_t header = header_size("Riyadh", "SA");
  // The second block is 30 bytes, so with an 18-byte header two blocks end at 18 + 31 + 30 = 79,
  // which is header + 2 * block - 1. Adding 5 to header + 2 * block gives 85, six bytes into the
  // third block.
  const size_t block = 1 + 10 + 4 + 4 + 8 + 4;  // "few clouds"; "clear sky" is one byte less

  ASSERT_GT(whole.size(), header + 2 * block);
  Bytes nan_in_first_block = whole;
  const uint32_t nan = std::bit_cast<uint32_t>(std::numeric_limits<float>::quiet_NaN());
  // Offset 11 skips the first description's length byte and its 10 letters, landing on the
  // temperature.
  for (size_t i = 0; i < 4; ++i)
    nan_in_first_block.at(header + 11 + i) = static_cast<uint8_t>(nan >> (8 * i));
  // A length of far more than the file holds.
  Bytes long_string(whole.begin(), whole.begin() + header);
  // Four LEB128 bytes carrying 28 set bits: a length of 268,435,455. They replace the original
  // one-byte length, which the next insert skips.
  long_string.insert(long_string.end(), {0xff, 0xff, 0xff, 0x7f});
  long_string.insert(long_string.end(), whole.begin() + header + 1, whole.end());

  struct Case {
    const char* what;
    Bytes bytes;
    int elements;
    size_t read;
    bool header;
  };
  // `header` and `read` are checked apart: once city, country and temperatures are complete the
  // header counts as read, even if the records are then discarded. Nine bytes end inside the
  // country's name, so that case has no header.
  const Case cases[] = {
      {"cut inside the header", Bytes(whole.begin(), whole.begin() + 9), 41, 0, false},
      {"cut inside block 3, count 41", Bytes(whole.begin(), whole.begin() + header + 2 * block + 5),
       41, 0, true},
      {"cut after block 2, count 2", Bytes(whole.begin(), whole.begin() + header + 2 * block - 1),
       2, 2, true},
      {"a temperature that is not a number", nan_in_first_block, 41, 0, true},
      {"a string longer than the file", long_string, 41, 0, true},
      {"a last download's count far past the file",
       Bytes(whole.begin(), whole.begin() + header + 2 * block + 5), 0x7fffffff, 0, true},
      {"empty", Bytes{}, 41, 0, false},
  };
  for (const Case& c : cases) {
    AppData::WeatherDataElements = c.elements;
    write_bytes(cache(), c.bytes);
    WeatherDataSave::Contents back = WeatherDataSave::LoadData();
    EXPECT_EQ(back.list.size(), c.read) << c.what;
    EXPECT_EQ(back.header, c.header) << c.what;
  }
  fs::remove(cache());
  EXPECT_TRUE(WeatherDataSave::LoadData().list.empty());
  EXPECT_GE(lines_with("WeatherData.sdat is missing"), 1u);
}

TEST_F(WeatherCacheTest, NothingIsReadBeforeAnyDownload) {
  ASSERT_TRUE(WeatherDataSave::SaveData({"Riyadh", "SA", 30, 20, records(41)}));
  // The file is complete and the count matches, so the zero time alone must stop both LoadData and
  // a direct call of LoadData2.
  AppData::Last_Time_Weth_Data_Colcted = 0;
  EXPECT_TRUE(WeatherDataSave::LoadData().list.empty());
  EXPECT_FALSE(WeatherDataSave::LoadData().header);
  EXPECT_TRUE(WeatherDataSave::LoadData2().list.empty());
}

}  // namespace
}  // namespace qv::test
