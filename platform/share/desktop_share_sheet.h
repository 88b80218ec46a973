// DesktopShareSheet: the share sheet and the pictures folder of a desktop (freedesktop.org).
//
// What it does: share() starts the opener (`xdg-open`) with the file as its one argument —
// started with posix_spawnp and an argument vector, never through a shell, so no character of
// the path is read as a command — and, when the opener ends with a failure (nothing on this
// desktop opens images), starts it once more with the file's folder, so the user can take the
// file from there. Both are reaped when they end. pictures_folder() is options.pictures_dir when
// set (`--pictures-dir`), else what `xdg-user-dir PICTURES` prints, else $HOME/Pictures.
// What it does not do: pass the subject and the text on (a desktop opener takes one file), or
// wait for the opener: share() returns once it is started.
//
//   DesktopShareSheetOptions options;
//   options.pictures_dir = "/tmp/pictures";
//   DesktopShareSheet desktop(options);
//   ShareSheet* before = ShareSheet::install(&desktop);
#pragma once

#include <string>

#include "platform/share/share_sheet.h"

namespace qv::platform {

struct DesktopShareSheetOptions {
  // The program that opens a file or a folder with the desktop's choice of application (looked
  // up on PATH unless it names a path).
  std::string opener = "xdg-open";
  // The program that prints a user folder for its name ("PICTURES").
  std::string user_dir = "xdg-user-dir";
  // The pictures folder to use instead of the user's; empty: ask user_dir.
  std::string pictures_dir;
};

class DesktopShareSheet final : public ShareSheet {
 public:
  DesktopShareSheet() = default;
  explicit DesktopShareSheet(DesktopShareSheetOptions options) : options_(std::move(options)) {}

  bool share(const std::string& path, const std::string& subject, const std::string& text) override;
  std::string pictures_folder() override;

 private:
  DesktopShareSheetOptions options_;
};

}  // namespace qv::platform
