// The permission store: what the user answered for each Android permission the app asks for,
// kept in the data folder across runs, and this run's overrides from the command line.
//
// What it does: answers granted, denied or unknown for an Android permission name such as
// "android.permission.ACCESS_FINE_LOCATION"; set() stores an answer and saves the file
// "Permissions.sdat" at once, one `name=granted` or `name=denied` a line. The file is replaced
// through a temporary file and a rename, so a crash or a full disk leaves the old answers or the
// new ones, never a cut file. Lines it cannot read are ignored with one log line; a file that is
// there but cannot be read is never replaced (its answers may be ones we could not see), and the
// answers of the run are then kept in memory only. grant() and deny() override answers for this
// run without saving them (`--grant location`); parse_short_names() reads such a list.
// What it does not do: ask the user (a PermissionPrompt does) or threads (main thread only).
//
// The app reaches the store through PermissionStore::current(): the one of the data folder
// (read again from the new folder when Application's data folder changes, keeping the run's
// overrides), unless a test has installed another one:
//
//   PermissionStore& store = PermissionStore::current();
//   if (store.state(PermissionStore::kFineLocation) == PermissionState::Unknown) ...
//   store.set(PermissionStore::kFineLocation, true);          // saved
//   std::string why;
//   std::vector<std::string> names = PermissionStore::parse_short_names("location", &why);
//   store.grant(names);                                       // this run only
//   PermissionStore mine(dir + "/Permissions.sdat");
//   PermissionStore* before = PermissionStore::install(&mine);  // ... install(before);
#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv::platform {

enum class PermissionState { Unknown, Granted, Denied };

class PermissionStore {
 public:
  static constexpr std::string_view kFineLocation = "android.permission.ACCESS_FINE_LOCATION";
  static constexpr std::string_view kCoarseLocation = "android.permission.ACCESS_COARSE_LOCATION";
  static constexpr std::string_view kNotifications = "android.permission.POST_NOTIFICATIONS";
  static constexpr std::string_view kStorage = "android.permission.WRITE_EXTERNAL_STORAGE";
  static constexpr std::string_view kFileName = "Permissions.sdat";

  // Reads the answers saved in `path`; none when there is no file.
  explicit PermissionStore(std::string path);

  // This run's override when there is one, else the saved answer.
  PermissionState state(std::string_view permission) const;
  bool granted(std::string_view permission) const {
    return state(permission) == PermissionState::Granted;
  }

  // Stores the user's answer and saves the file. False, with a log line, when the name is not an
  // Android permission name (letters, digits, dots, underscores: nothing else can be stored) or
  // the file could not be written; a valid answer holds for this run all the same.
  bool set(std::string_view permission, bool granted);

  // Overrides for this run, never saved; the later call wins for a name given to both.
  void grant(std::span<const std::string> permissions);
  void deny(std::span<const std::string> permissions);
  // True when this run's answer for the permission is an override.
  bool overridden(std::string_view permission) const {
    return overrides_.find(permission) != overrides_.end();
  }

  // Reads the answers of `path` instead, where later answers are saved; the overrides stay.
  void open(std::string path);
  const std::string& path() const { return path_; }

  // The two location permissions: one answer of the user covers both.
  static bool is_location(std::string_view permission);
  static bool valid_name(std::string_view permission);

  // The Android names of a comma-separated list of short names: "location" (the fine and the
  // coarse location permission), "notifications", "storage". Empty, with `error` saying why,
  // for an empty list, an empty entry or a name it does not know.
  static std::vector<std::string> parse_short_names(std::string_view list, std::string* error);

  // The store in use.
  static PermissionStore& current();
  // Installs `store` (not owned; nullptr restores the data folder's) and returns the one
  // installed before (nullptr when that was the data folder's).
  static PermissionStore* install(PermissionStore* store);
  // "Permissions.sdat" in Application's data folder.
  static std::string default_path();

 private:
  bool save() const;

  std::string path_;
  std::map<std::string, bool, std::less<>> saved_;
  std::map<std::string, bool, std::less<>> overrides_;
  // False when the file is there but could not be read; it is then never replaced.
  bool replaceable_ = true;
};

}  // namespace qv::platform
