// Reading and writing the app's small binary records: little-endian fields in a fixed order, no
// header.
//
// read() opens only regular files, and never waits: a FIFO, a device or a folder where the record
// should be is reported as unreadable without being read, as is a file this process may not open
// or whose read fails. The caller tells that apart from a missing file (a first start), because a
// file that exists but cannot be read holds settings we could not see, and must not be replaced.
//
// write() never leaves a half-written file behind: the bytes go to a new temporary file in the same
// folder (`<name>.tmp-XXXXXX`), which is flushed to the disk and then renamed over the old file. A
// crash or a full disk during a save therefore leaves either the old file or the new one, never a
// truncated one. It refuses to replace anything but a regular file it can read. A save that was
// killed leaves its temporary file; the next save removes such leftovers (a temporary file is
// locked while its save runs, so one of another process's running save is never taken for one). On
// failure the old file is untouched and `error` says what went wrong.
//
//   SettingsFile::Writer w;
//   w.put(Version); w.put(AppRun);
//   std::string why;
//   if (!SettingsFile::write(path, w.bytes(), &why)) Log::warning("not saved: " + why);
//
//   SettingsFile::Contents c = SettingsFile::read(path, 136);
//   SettingsFile::Reader r(c.bytes);
//   r.get(Version, "Version", [](float v) { return std::isfinite(v); }, 2.1f);
//   r.get(AppRun);   // stops at the first field the file lacks
//   for (const std::string& why : r.rejected()) Log::warning(why);
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/atomic_file.h"

namespace qv {

class SettingsFile {
 public:
  // The file itself is read and replaced as an AtomicFile.
  using Contents = engine::AtomicFile::Contents;
  static Contents read(const std::string& path, size_t max_bytes) {
    return engine::AtomicFile::read(path, max_bytes);
  }
  static bool write(const std::string& path, const std::vector<uint8_t>& bytes,
                    std::string* error = nullptr) {
    return engine::AtomicFile::write(path, bytes, error);
  }
  static std::string temporary_prefix(const std::string& path) {
    return engine::AtomicFile::temporary_prefix(path);
  }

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
    explicit Reader(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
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
    // As get(), for a field with a domain: a value read for which `valid` is false is not kept;
    // `field` gets `fallback` and rejected() names the field and the value.
    template <class T, class Valid>
    bool get(T& field, std::string_view name, Valid&& valid, std::type_identity_t<T> fallback) {
      T value{};
      if (!get(value)) return false;
      if (valid(value)) {
        field = value;
      } else {
        field = fallback;
        rejected_.push_back(std::string(name) + " = " + show(value) + " is out of its range, " +
                            show(fallback) + " is used instead");
      }
      return true;
    }
    // True while every field asked for was there.
    bool ok() const { return ok_; }
    // One line for each field whose value was out of its domain, in file order.
    const std::vector<std::string>& rejected() const { return rejected_; }

   private:
    template <class T>
    static std::string show(T v) {
      char text[32];
      if constexpr (std::is_floating_point_v<T>)
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
      else
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(v));
      return text;
    }

    std::vector<uint8_t> bytes_;
    size_t at_ = 0;
    bool ok_ = true;
    std::vector<std::string> rejected_;
  };
};

}  // namespace qv
