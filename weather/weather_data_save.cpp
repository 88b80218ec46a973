/*
 * Stores the weather time line with its place and extremes in one binary file and reads it back.
 * SaveData writes a header and then one block per record, with no record count, so a reader has to
 * know from elsewhere how many blocks to expect. LoadData tries the fixed kBlocks first and hands
 * over to LoadData2, which uses the count in AppData. Both go through the same Cursor helpers,
 * whose field order must stay equal to that of SaveData.
 */
#include "weather/weather_data_save.h"

#include <bit>
#include <cmath>
#include <filesystem>
#include <optional>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "shell/app_data.h"
#include "shell/settings_file.h"

namespace qv {
namespace {

// Far more than 41 blocks of the service's short texts; a file past it is damaged.
constexpr size_t kMaxFileBytes = 1u << 20;

// The length goes first, seven bits per byte from the lowest, with the top bit set while more
// follow: 300 becomes 0xAC 0x02. The do loop makes an empty string write its single zero byte.
void put_string(std::vector<uint8_t>& out, const std::string& s) {
  uint32_t n = static_cast<uint32_t>(s.size());
  do {
    uint8_t b = n & 0x7f;
    n >>= 7;
    out.push_back(n ? b | 0x80 : b);
  } while (n);
  out.insert(out.end(), s.begin(), s.end());
}

// Reads the file's fields in order; every read after the first one that fails fails too.
class Cursor {
 public:
  // Keeps a reference, so the byte vector must outlive the cursor.
  explicit Cursor(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}

  bool string(std::string& out) {
    if (!ok_) return false;
    uint32_t n = 0;
    for (int shift = 0;; shift += 7) {
      if (shift > 28 || at_ >= bytes_.size()) return ok_ = false;
      const uint8_t b = bytes_[at_++];
      // The fifth byte supplies bits 28 to 31, so its upper half must be clear; this also refuses
      // a further continuation byte.
      if (shift == 28 && (b & 0xf0)) return ok_ = false;  // past 32 bits
      n |= static_cast<uint32_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) break;
    }
    // Comparing with the bytes left, rather than adding n to the position, cannot overflow. at_
    // never passes the size, so the subtraction cannot wrap.
    if (n > bytes_.size() - at_) return ok_ = false;
    out.assign(bytes_.begin() + at_, bytes_.begin() + at_ + n);
    at_ += n;
    return ok_;
  }
  // Assembles the value from its lowest byte up, whatever the machine's byte order, then
  // reinterprets the bits. bit_cast needs equal sizes, so only types of 4 or 8 bytes compile.
  template <class T>
  bool number(T& out) {
    using U = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
    if (!ok_ || bytes_.size() - at_ < sizeof(T)) return ok_ = false;
    U u = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
      u |= static_cast<U>(bytes_[at_ + i]) << (8 * i);
    at_ += sizeof(T);
    out = std::bit_cast<T>(u);
    return true;
  }
  bool ok() const { return ok_; }

 private:
  const std::vector<uint8_t>& bytes_;
  size_t at_ = 0;
  bool ok_ = true;
};

// On failure `out` may be partly filled, so both loaders return a fresh Contents instead.
bool read_header(Cursor& c, WeatherDataSave::Contents& out) {
  return c.string(out.City) && c.string(out.Country) && c.number(out.MaxTemp) &&
         c.number(out.MinTemp);
}

// One block; false when it is cut short or holds numbers no download writes.
bool read_block(Cursor& c, AllWeatherData& r) {
  // The Julian time comes before the humidity here, unlike the order in which WeatherData builds a
  // record.
  return c.string(r.WeatherDescribtion) && c.number(r.Tempreture) && c.number(r.WeatherValue) &&
         c.number(r.julianWeatherTime) && c.number(r.WeatherHumidity) &&
         std::isfinite(r.Tempreture) && std::isfinite(r.julianWeatherTime);
}

// The file's bytes, or none (with a log line) when it cannot be had.
std::optional<std::vector<uint8_t>> read_file() {
  const std::string path = WeatherDataSave::Path();
  SettingsFile::Contents f = SettingsFile::read(path, kMaxFileBytes);
  if (f.status == SettingsFile::Contents::Status::Read) return std::move(f.bytes);
  const std::string why = f.status == SettingsFile::Contents::Status::Missing
                              ? std::string(" is missing")
                              : " cannot be read (" + f.error + ")";
  // Once: every bar of the view reads the cache when it starts.
  engine::Log::warning_once(
      "weather-cache:" + path + why,
      "The weather cache " + path + why + "; the weather shows no data until the next download");
  return std::nullopt;
}

}  // namespace

std::string WeatherDataSave::Path() {
  return (std::filesystem::path(engine::Application::persistent_data_path()) / kFileName).string();
}

bool WeatherDataSave::SaveData(const Contents& contents) {
  std::vector<uint8_t> bytes;
  put_string(bytes, contents.City);
  put_string(bytes, contents.Country);
  SettingsFile::Writer w;
  w.put(contents.MaxTemp);
  w.put(contents.MinTemp);
  bytes.insert(bytes.end(), w.bytes().begin(), w.bytes().end());
  // The writer handles only the numbers; each description goes straight into `bytes`, so every
  // block needs its own writer, appended after its text.
  for (const AllWeatherData& r : contents.list) {
    put_string(bytes, r.WeatherDescribtion);
    SettingsFile::Writer b;
    b.put(r.Tempreture);
    b.put(r.WeatherValue);
    b.put(r.julianWeatherTime);
    b.put(r.WeatherHumidity);
    bytes.insert(bytes.end(), b.bytes().begin(), b.bytes().end());
  }
  std::string why;
  if (SettingsFile::write(Path(), bytes, &why)) return true;
  engine::Log::warning("The weather cache was not saved: " + why);
  return false;
}

WeatherDataSave::Contents WeatherDataSave::LoadData() {
  Contents out;
  // Zero means no refresh was ever stored, so the file is not even opened and no warning is
  // logged.
  if (AppData::Last_Time_Weth_Data_Colcted == 0) return out;
  auto bytes = read_file();
  if (!bytes) return out;
  Cursor c(*bytes);
  if (!read_header(c, out)) {
    engine::Log::warning("The weather cache " + Path() + " has no whole header; it is ignored");
    return {};
  }
  out.header = true;
  for (int i = 0; i < kBlocks; ++i) {
    AllWeatherData r;
    // A file with fewer than kBlocks records ends up here. One saved with 39 records, for example,
    // is read again from the start by LoadData2 with a count of 39.
    if (!read_block(c, r)) {
      engine::Log::info(" Load 2");
      return LoadData2();
    }
    out.list.push_back(std::move(r));
  }
  return out;
}

WeatherDataSave::Contents WeatherDataSave::LoadData2() {
  Contents out;
  if (AppData::Last_Time_Weth_Data_Colcted == 0) return out;
  auto bytes = read_file();
  if (!bytes) return out;
  Cursor c(*bytes);
  if (!read_header(c, out)) return {};
  out.header = true;
  // The count is updated only after a successful save, so it belongs to the file last written. A
  // count of zero gives a header with an empty list.
  for (int i = 0; i < AppData::WeatherDataElements; ++i) {
    AllWeatherData r;
    if (!read_block(c, r)) {
      engine::Log::warning("The weather cache " + Path() + " is damaged in block " +
                           std::to_string(i + 1) +
                           "; the weather shows no data until the next download");
      // The list is all or nothing: the blocks already read are dropped, so the caller shows its
      // placeholder. The header stays, and with it the place and the extremes.
      out.list.clear();
      return out;
    }
    out.list.push_back(std::move(r));
  }
  return out;
}

}  // namespace qv
