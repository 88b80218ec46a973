/*
 * Derives a program's data folder from the executable's own path, with a caller-supplied folder as
 * the fallback. The answer for the running process is worked out once and kept.
 */
#include "engine/core/install_location.h"

#include <system_error>

namespace qv::engine {
namespace fs = std::filesystem;

fs::path InstallLocation::share_dir_of(const fs::path& program) {
  if (program.empty()) return {};
  std::error_code ec;
  // weakly_canonical() accepts a path whose tail does not exist, so a missing folder is caught by
  // is_directory().
  fs::path dir = fs::weakly_canonical(program.parent_path() / QV_BIN_TO_SHARE, ec);
  if (ec || !fs::is_directory(dir, ec)) return {};
  return dir;
}

const fs::path& InstallLocation::share_dir() {
  static const fs::path dir = [] {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : share_dir_of(self);
  }();
  return dir;
}

fs::path InstallLocation::folder(std::string_view sub, const fs::path& build_tree_folder) {
  const fs::path& share = share_dir();
  if (share.empty()) return build_tree_folder;
  return sub.empty() ? share : share / sub;
}

}  // namespace qv::engine
