// InstallLocation: the folder a program's own data is read from, installed or in the build tree.
//
// What it does: an installed program (<prefix>/bin/qorvane, <prefix>/bin/qoraa) reads its shaders,
// assets and zone grid from <prefix>/share/qorvane, found from the program's own path
// (/proc/self/exe) and the bin-to-share layout fixed when the build was configured. So the
// installed tree runs from any working directory, and the whole tree can move (a package unpacked
// into another root, `make install PREFIX=~/.local`). A program that has no such folder beside it
// runs from the build tree and reads the source folders whose paths the build compiles in.
// What it does not do: search PATH or read environment variables, or mix the two places: an
// installed program never falls back to a source tree, so a file missing from the installed tree
// is reported as missing instead of being read quietly from a developer's checkout.
//
//   std::filesystem::path shaders = InstallLocation::folder("shaders", QV_CONTENT_SHADER_DIR);
//   // installed: <prefix>/share/qorvane/shaders; in the build tree: <source>/content/shaders
//   if (InstallLocation::share_dir().empty()) { /* running from the build tree */ }
//   InstallLocation::share_dir_of("/opt/q/usr/bin/qorvane");  // "/opt/q/usr/share/qorvane" if
//   there
#pragma once

#include <filesystem>
#include <string_view>

namespace qv::engine {

class InstallLocation {
 public:
  // The installed share folder of this process's program, or empty in the build tree. Looked up
  // once.
  static const std::filesystem::path& share_dir();

  // The share folder that belongs to `program` (an executable's path) when it exists as a folder,
  // else empty.
  static std::filesystem::path share_dir_of(const std::filesystem::path& program);

  // `sub` inside the installed share folder ("" for the folder itself) when the program is
  // installed, else `build_tree_folder`.
  static std::filesystem::path folder(std::string_view sub,
                                      const std::filesystem::path& build_tree_folder);
};

}  // namespace qv::engine
