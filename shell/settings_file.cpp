#include "shell/settings_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace qv {
namespace {

std::string describe(const std::string& what, int err) {
  return what + ": " + std::strerror(err);
}

bool write_all(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::optional<std::vector<uint8_t>> SettingsFile::read(const std::string& path, size_t max_bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes(max_bytes);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(max_bytes));
  // A short read (end of file or an I/O error) keeps what arrived.
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

bool SettingsFile::write(const std::string& path, const std::vector<uint8_t>& bytes,
                         std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  std::filesystem::path target(path);
  std::filesystem::path folder = target.parent_path();
  // The temporary file lies beside the target so the rename stays within one file system, and has
  // a unique name so two processes saving at once (the app and its live wallpaper) never share it.
  std::string tmp = path + ".XXXXXX";
  int fd = ::mkstemp(tmp.data());
  if (fd < 0) return fail(describe("cannot create a temporary file beside " + path, errno));
  bool ok = write_all(fd, bytes.data(), bytes.size());
  int err = errno;
  if (ok && ::fsync(fd) != 0) ok = false, err = errno;
  if (::close(fd) != 0 && ok) ok = false, err = errno;
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) ok = false, err = errno;
  if (!ok) {
    ::unlink(tmp.c_str());
    return fail(describe("cannot write " + path, err));
  }
  // Make the rename itself durable; a failure here no longer endangers the old or the new file.
  int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace qv
