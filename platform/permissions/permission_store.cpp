/*
 * Answers permission questions from two maps, the run's overrides first and the saved answers
 * second, and keeps the saved ones in a text file. open() fills the saved map from the file and
 * decides whether save() may later replace it; set() changes the map and then rewrites the whole
 * file. grant() and deny() touch only the overrides, which survive a later open(). current() hands
 * out an installed store, or one it makes lazily and reopens when the default path changes.
 */
#include "platform/permissions/permission_store.h"

#include <algorithm>
#include <memory>

#include "engine/core/application.h"
#include "engine/core/atomic_file.h"
#include "engine/core/log.h"

namespace qv::platform {
namespace {

using engine::AtomicFile;
using engine::Log;

// Far more than every permission there is; a larger file is not ours and is read no further.
constexpr size_t kMaxBytes = 64 * 1024;

PermissionStore* installed = nullptr;

// A name that covers fewer than two permissions leaves the second slot empty, and
// parse_short_names() skips empty slots.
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
  // An earlier file that could not be read must not block saving to this one.
  replaceable_ = true;
  AtomicFile::Contents file = AtomicFile::read(path_, kMaxBytes);
  switch (file.status) {
    case AtomicFile::Contents::Status::Missing:
      // With no file, replaceable_ stays true, so the first set() can create it.
      return;
    case AtomicFile::Contents::Status::Unreadable:
      replaceable_ = false;
      Log::warning(file.error + "; permission answers are kept for this run only");
      return;
    case AtomicFile::Contents::Status::Read:
      break;
  }
  const std::string text(file.bytes.begin(), file.bytes.end());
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
    // Without '=', eq is npos: the name is then the whole line and the value empty, so the line
    // counts as garbled.
    const std::string_view name = line.substr(0, eq);
    const std::string_view value = eq == std::string_view::npos ? "" : line.substr(eq + 1);
    if (valid_name(name) && (value == "granted" || value == "denied")) {
      // When a name appears twice in the file, the later line wins.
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
  // Memory changes before the save, so a failed write still leaves the answer for this run;
  // state() shows it unless an override hides it.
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
  if (AtomicFile::write(path_, std::vector<uint8_t>(text.begin(), text.end()), &error)) return true;
  Log::warning("permission answers not saved: " + error);
  return false;
}

bool PermissionStore::is_location(std::string_view permission) {
  return permission == kFineLocation || permission == kCoarseLocation;
}

// Because '=' and line breaks are refused, a stored name reads back from its `name=granted` line
// unchanged.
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
  // The bound is <= so that a trailing comma is seen: "location," has 9 characters, at becomes 9,
  // and the empty entry there fails. "location" has 8, at becomes 9 and the loop ends.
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
    // "location,location" yields each Android name once, in order of first mention.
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
  // The path is worked out on every call that uses the default store, to notice a changed data
  // folder. Reopening the same object, rather than making a new one, keeps the overrides and
  // leaves references already handed out valid.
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
