// AtomicFile: a small file read and replaced whole, safely. The settings records, the cache files
// and the permission answers are kept this way.
//
// What it does: read() takes up to a number of bytes of a regular file without waiting on a FIFO
// or acting on a device, and tells a missing file from one that is there but cannot be read.
// write() replaces the file through a locked temporary file beside it, flushed to the disk and
// renamed over it, so a crash, a kill or a full disk leaves the old file or the new one, never a
// cut one; it refuses to replace something that is there but is no readable regular file (its
// contents may be what we could not read), and removes the temporaries that killed saves left.
// What it does not do: formats, or two saves of one file racing (the later rename wins whole).
//
//   AtomicFile::Contents c = AtomicFile::read(path, 64 * 1024);
//   if (c.status == AtomicFile::Contents::Status::Read) { /* c.bytes */ }
//   std::string why;
//   if (!AtomicFile::write(path, bytes, &why)) Log::warning(why);
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv::engine {

class AtomicFile {
 public:
  struct Contents {
    enum class Status {
      Read,        // the file was read (up to the bytes asked for)
      Missing,     // there is no file by that name
      Unreadable,  // something is there but could not be read; see `error`
    };
    Status status = Status::Missing;
    // What was read; for Unreadable, what arrived before the read failed (usually nothing).
    std::vector<uint8_t> bytes;
    std::string error;
  };

  // Up to `max_bytes` of the file.
  static Contents read(const std::string& path, size_t max_bytes);
  // Replaces the file with `bytes`; false with `error` set when the old file stays.
  static bool write(const std::string& path, const std::vector<uint8_t>& bytes,
                    std::string* error = nullptr);
  // The temporary files of write() for `path` start with this.
  static std::string temporary_prefix(const std::string& path) { return path + ".tmp-"; }
};

}  // namespace qv::engine
