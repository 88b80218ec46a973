#include "platform/permissions/permission_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace qv::platform {
namespace {

namespace fs = std::filesystem;
using engine::Log;

// Far more than every permission there is; a larger file is not ours and is read no further.
constexpr size_t kMaxBytes = 64 * 1024;

PermissionStore* installed = nullptr;

std::string describe(const std::string& what, int err) {
  return what + ": " + std::strerror(err);
}

std::string temporary_prefix(const std::string& path) {
  return path + ".tmp-";
}

// Opens without waiting: O_NONBLOCK keeps open() from blocking on a FIFO that has no writer.
int open_for_reading(const std::string& path, int extra_flags = 0) {
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | extra_flags);
}

enum class ReadStatus { Read, Missing, Unreadable };

// Up to kMaxBytes of a regular file; anything else where the file should be is unreadable.
ReadStatus read_file(const std::string& path, std::string& text, std::string& error) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return ReadStatus::Missing;
    error = describe("cannot look at " + path, errno);
    return ReadStatus::Unreadable;
  }
  if (!S_ISREG(st.st_mode)) {
    error = path + " is not a regular file";
    return ReadStatus::Unreadable;
  }
  int fd = open_for_reading(path);
  if (fd < 0) {
    if (errno == ENOENT) return ReadStatus::Missing;  // removed since
    error = describe("cannot open " + path, errno);
    return ReadStatus::Unreadable;
  }
  // Checked again on what was opened, in case the name was replaced in between.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    error = path + " is not a regular file";
    return ReadStatus::Unreadable;
  }
  text.resize(kMaxBytes);
  size_t got = 0;
  int err = 0;
  while (got < kMaxBytes) {
    ssize_t n = ::read(fd, text.data() + got, kMaxBytes - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) err = errno;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  text.resize(got);
  if (err != 0) {
    error = describe("cannot read " + path, err);
    return ReadStatus::Unreadable;
  }
  return ReadStatus::Read;
}

// Removes the temporary files that killed saves of `path` left behind. A save holds an exclusive
// lock on its temporary file until it has been renamed, and the lock goes with the process, so a
// file whose lock we can take belongs to no running save (of this app or of its live wallpaper).
void remove_leftovers(const std::string& path) {
  const fs::path target(path);
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  const std::string prefix = temporary_prefix(target.filename().string());
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string leftover = it->path().string();
    int fd = open_for_reading(leftover, O_NOFOLLOW);
    if (fd < 0) continue;
    struct stat locked {
    }, seen{};
    // The name must still be the file we locked: a save may have renamed it meanwhile.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &locked) == 0 &&
        S_ISREG(locked.st_mode) && locked.st_nlink > 0 && ::lstat(leftover.c_str(), &seen) == 0 &&
        seen.st_ino == locked.st_ino && seen.st_dev == locked.st_dev)
      ::unlink(leftover.c_str());
    ::close(fd);
  }
}

bool write_all(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Writes `text` to a new temporary file beside `path`, flushes it to the disk and renames it over
// `path`; on failure `path` is untouched and `error` says why.
bool replace_file(const std::string& path, const std::string& text, std::string& error) {
  remove_leftovers(path);
  std::string tmp = temporary_prefix(path) + "XXXXXX";
  int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) {
    error = describe("cannot create a temporary file beside " + path, errno);
    return false;
  }
  bool ok = ::flock(fd, LOCK_EX) == 0 && write_all(fd, text.data(), text.size()) &&
            ::fsync(fd) == 0 && ::rename(tmp.c_str(), path.c_str()) == 0;
  const int err = errno;
  if (!ok) ::unlink(tmp.c_str());
  ::close(fd);
  if (!ok) {
    error = describe("cannot write " + path, err);
    return false;
  }
  // Makes the rename itself durable; a failure here no longer endangers either file.
  const fs::path folder = fs::path(path).parent_path();
  int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

struct ShortName {
  std::string_view name;
  std::string_view permissions[2];
};
constexpr ShortName kShortNames[] = {
    {"location", {PermissionStore::kFineLocation, PermissionStore::kCoarseLocation}},
    {"notifications", {PermissionStore::kNotifications, {}}},
    {"storage", {PermissionStore::kStorage, {}}},
};

}  // namespace

PermissionStore::PermissionStore(std::string path) {
  open(std::move(path));
}

void PermissionStore::open(std::string path) {
  path_ = std::move(path);
  saved_.clear();
  replaceable_ = true;
  std::string text, error;
  switch (read_file(path_, text, error)) {
    case ReadStatus::Missing:
      return;
    case ReadStatus::Unreadable:
      replaceable_ = false;
      Log::warning(error + "; permission answers are kept for this run only");
      return;
    case ReadStatus::Read:
      break;
  }
  int garbled = 0, first_garbled = 0, line_number = 0;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + at, end - at);
    at = end + 1;
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    const size_t eq = line.find('=');
    const std::string_view name = line.substr(0, eq);
    const std::string_view value = eq == std::string_view::npos ? "" : line.substr(eq + 1);
    if (valid_name(name) && (value == "granted" || value == "denied")) {
      saved_.insert_or_assign(std::string(name), value == "granted");
    } else if (garbled++ == 0) {
      first_garbled = line_number;
    }
  }
  if (garbled > 0)
    Log::warning(path_ + ": " + std::to_string(garbled) + " unreadable line" +
                 (garbled == 1 ? "" : "s") + " ignored (the first is line " +
                 std::to_string(first_garbled) + ")");
}

PermissionState PermissionStore::state(std::string_view permission) const {
  auto it = overrides_.find(permission);
  if (it == overrides_.end()) {
    it = saved_.find(permission);
    if (it == saved_.end()) return PermissionState::Unknown;
  }
  return it->second ? PermissionState::Granted : PermissionState::Denied;
}

bool PermissionStore::set(std::string_view permission, bool granted) {
  if (!valid_name(permission)) {
    Log::warning("not storing an answer for '" + std::string(permission) +
                 "': not an Android permission name");
    return false;
  }
  saved_.insert_or_assign(std::string(permission), granted);
  return save();
}

void PermissionStore::grant(std::span<const std::string> permissions) {
  for (const std::string& p : permissions)
    overrides_.insert_or_assign(p, true);
}

void PermissionStore::deny(std::span<const std::string> permissions) {
  for (const std::string& p : permissions)
    overrides_.insert_or_assign(p, false);
}

bool PermissionStore::save() const {
  if (!replaceable_) {
    Log::warning(path_ + " was there but could not be read; it is left as it is");
    return false;
  }
  std::string text;
  for (const auto& [name, granted] : saved_)
    text += name + (granted ? "=granted\n" : "=denied\n");
  std::string error;
  if (replace_file(path_, text, error)) return true;
  Log::warning("permission answers not saved: " + error);
  return false;
}

bool PermissionStore::is_location(std::string_view permission) {
  return permission == kFineLocation || permission == kCoarseLocation;
}

bool PermissionStore::valid_name(std::string_view permission) {
  if (permission.empty()) return false;
  for (char c : permission)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
          c == '_'))
      return false;
  return true;
}

std::vector<std::string> PermissionStore::parse_short_names(std::string_view list,
                                                            std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why) + " (location, notifications or storage)";
    return std::vector<std::string>();
  };
  if (list.empty()) return fail("no permission named");
  std::vector<std::string> names;
  for (size_t at = 0; at <= list.size();) {
    size_t end = list.find(',', at);
    if (end == std::string_view::npos) end = list.size();
    const std::string_view item = list.substr(at, end - at);
    at = end + 1;
    if (item.empty()) return fail("an empty permission name in '" + std::string(list) + "'");
    const ShortName* known = nullptr;
    for (const ShortName& s : kShortNames)
      if (s.name == item) known = &s;
    if (!known) return fail("unknown permission '" + std::string(item) + "'");
    for (std::string_view p : known->permissions)
      if (!p.empty() && std::find(names.begin(), names.end(), p) == names.end())
        names.emplace_back(p);
  }
  return names;
}

std::string PermissionStore::default_path() {
  return engine::Application::persistent_data_path() + "/" + std::string(kFileName);
}

PermissionStore& PermissionStore::current() {
  if (installed) return *installed;
  static std::unique_ptr<PermissionStore> own;
  std::string path = default_path();
  if (!own)
    own = std::make_unique<PermissionStore>(std::move(path));
  else if (own->path() != path)
    own->open(std::move(path));
  return *own;
}

PermissionStore* PermissionStore::install(PermissionStore* store) {
  PermissionStore* before = installed;
  installed = store;
  return before;
}

}  // namespace qv::platform
