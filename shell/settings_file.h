// Reading and writing the app's small binary records: little-endian fields in a fixed order, no
// header.
//
// write() never leaves a half-written file behind: the bytes go to a new temporary file in the same
// folder, which is flushed to the disk and then renamed over the old file. A crash or a full disk
// during a save therefore leaves either the old file or the new one, never a truncated one. On
// failure the old file is untouched and `error` says what went wrong.
//
//   SettingsFile::Writer w;
//   w.put(Version); w.put(AppRun);
//   std::string why;
//   if (!SettingsFile::write(path, w.bytes(), &why)) Log::warning("not saved: " + why);
//
//   SettingsFile::Reader r(SettingsFile::read(path, 136));
//   if (r.get(Version) && r.get(AppRun)) ...   // stops at the first field the file lacks
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace qv {

class SettingsFile {
 public:
  // Up to `max_bytes` of the file; nullopt when it cannot be opened.
  static std::optional<std::vector<uint8_t>> read(const std::string& path, size_t max_bytes);
  static bool write(const std::string& path, const std::vector<uint8_t>& bytes,
                    std::string* error = nullptr);

  class Writer {
   public:
    template <class T>
    void put(T value) {
      static_assert(sizeof(T) == 4 || sizeof(T) == 8);
      using U = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
      U u = std::bit_cast<U>(value);
      for (size_t i = 0; i < sizeof(T); ++i)
        bytes_.push_back(static_cast<uint8_t>(u >> (8 * i)));
    }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

   private:
    std::vector<uint8_t> bytes_;
  };

  class Reader {
   public:
    explicit Reader(std::optional<std::vector<uint8_t>> bytes)
        : bytes_(bytes ? std::move(*bytes) : std::vector<uint8_t>{}), ok_(bytes.has_value()) {}
    // Stores the next field into `field`; false (and `field` untouched, and every later get()
    // false) once the bytes run out.
    template <class T>
    bool get(T& field) {
      static_assert(sizeof(T) == 4 || sizeof(T) == 8);
      if (!ok_ || bytes_.size() - at_ < sizeof(T)) return ok_ = false;
      using U = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
      U u = 0;
      for (size_t i = 0; i < sizeof(T); ++i)
        u |= static_cast<U>(bytes_[at_ + i]) << (8 * i);
      at_ += sizeof(T);
      field = std::bit_cast<T>(u);
      return true;
    }
    bool ok() const { return ok_; }

   private:
    std::vector<uint8_t> bytes_;
    size_t at_ = 0;
    bool ok_;
  };
};

}  // namespace qv
