#include "engine/core/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace qv::engine {
namespace {

namespace fs = std::filesystem;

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

// Opens without waiting: O_NONBLOCK keeps open() from blocking on a FIFO that has no writer, and
// O_NOCTTY keeps a terminal from becoming ours.
int open_for_reading(const std::string& path, int extra_flags = 0) {
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | extra_flags);
}

// Why `path` may not be replaced, or empty when it may: only a regular file we can read (its
// contents were there for the load to see) or no file at all.
std::string why_not_replaceable(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return {};
    return describe("cannot look at " + path, errno);
  }
  if (!S_ISREG(st.st_mode)) return path + " is not a regular file; it is left as it is";
  int fd = open_for_reading(path);
  if (fd < 0) return describe(path + " exists but cannot be read; it is left as it is", errno);
  ::close(fd);
  return {};
}

// Removes the temporary files that killed saves of `path` left behind. A save holds an exclusive
// lock on its temporary file until it has been renamed; the lock goes with the process, so a file
// whose lock we can take belongs to no running save.
void remove_leftovers(const std::string& path) {
  const fs::path target(path);
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  const std::string prefix = AtomicFile::temporary_prefix(target.filename().string());
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string leftover = it->path().string();
    struct stat seen {};
    if (::lstat(leftover.c_str(), &seen) != 0 || !S_ISREG(seen.st_mode)) continue;
    int fd = open_for_reading(leftover, O_NOFOLLOW);
    if (fd < 0) continue;
    struct stat locked {};
    // The name must still be the file we locked: a save may have renamed it meanwhile.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &locked) == 0 && locked.st_nlink > 0 &&
        ::lstat(leftover.c_str(), &seen) == 0 && seen.st_ino == locked.st_ino &&
        seen.st_dev == locked.st_dev)
      ::unlink(leftover.c_str());
    ::close(fd);
  }
}

// A new temporary file beside `path`, locked for this save; -1 with errno set when none can be
// made.
int create_temporary(const std::string& path, std::string& name) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    name = AtomicFile::temporary_prefix(path) + "XXXXXX";
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0) return fd;
    // Another process's clean-up took it for a leftover before we held the lock: take a new one.
    const int err = errno;
    ::close(fd);
    errno = err;
  }
  errno = EAGAIN;
  return -1;
}

}  // namespace

AtomicFile::Contents AtomicFile::read(const std::string& path, size_t max_bytes) {
  Contents c;
  auto unreadable = [&](std::string why) {
    c.status = Contents::Status::Unreadable;
    c.error = std::move(why);
    return c;
  };
  // Looked at before it is opened: opening a device can itself act on the device.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return c;
    return unreadable(describe("cannot look at " + path, errno));
  }
  if (!S_ISREG(st.st_mode)) return unreadable(path + " is not a regular file");
  int fd = open_for_reading(path);
  if (fd < 0) {
    if (errno == ENOENT) return c;  // removed since
    return unreadable(describe("cannot open " + path, errno));
  }
  // Checked again on what was opened, in case the name was replaced in between.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return unreadable(path + " is not a regular file");
  }
  c.bytes.resize(max_bytes);
  size_t got = 0;
  int err = 0;
  while (got < max_bytes) {
    ssize_t n = ::read(fd, c.bytes.data() + got, max_bytes - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      err = errno;
      break;
    }
    if (n == 0) break;  // end of file: a short file keeps what it has
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  c.bytes.resize(got);
  if (err != 0) return unreadable(describe("cannot read " + path, err));
  c.status = Contents::Status::Read;
  return c;
}

bool AtomicFile::write(const std::string& path, const std::vector<uint8_t>& bytes,
                       std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (std::string why = why_not_replaceable(path); !why.empty()) return fail(why);
  remove_leftovers(path);
  // The temporary file lies beside the target so the rename stays within one file system, and has
  // a unique name so two processes saving at once (the app and its live wallpaper) never share it.
  std::string tmp;
  int fd = create_temporary(path, tmp);
  if (fd < 0) return fail(describe("cannot create a temporary file beside " + path, errno));
  bool ok = write_all(fd, bytes.data(), bytes.size());
  int err = errno;
  if (ok && ::fsync(fd) != 0) ok = false, err = errno;
  // Renamed while still locked, so no clean-up can take it for a leftover before it is in place.
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) ok = false, err = errno;
  if (!ok) ::unlink(tmp.c_str());
  // fsync() has reported any write error already; what close() could add comes too late to matter.
  ::close(fd);
  if (!ok) return fail(describe("cannot write " + path, err));
  // Make the rename itself durable; a failure here no longer endangers the old or the new file.
  const fs::path folder = fs::path(path).parent_path();
  int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace qv::engine
