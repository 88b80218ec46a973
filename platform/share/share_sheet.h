// ShareSheet: where the app hands a picture over to be shared, and where the user's pictures go.
//
// What it does: an interface over the two services a capture needs from the machine — the share
// sheet (hand a written file to whatever the user shares pictures with) and the pictures folder
// (the gallery). A DesktopShareSheet with its default options is in use unless the app or a test
// has installed another one.
// What it does not do: write the picture (the caller has written the file before it shares it),
// or report what the receiving program did with it.
//
//   ShareSheet& sheet = ShareSheet::current();
//   std::string album = sheet.pictures_folder() + "/Qorvane App";
//   sheet.share(path, "Qor Image Share", "Shared by Qorvane App");
//   FakeShareSheet fake;
//   ShareSheet* before = ShareSheet::install(&fake);   // ... ShareSheet::install(before);
#pragma once

#include <string>

namespace qv::platform {

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;

  // Hands the file at `path` over with a subject and a text (which a desktop has no place for).
  // False when nothing could be started to take it.
  virtual bool share(const std::string& path, const std::string& subject,
                     const std::string& text) = 0;
  // The user's pictures folder, without a trailing slash; empty when it cannot be told.
  virtual std::string pictures_folder() = 0;

  // The sheet in use.
  static ShareSheet& current();
  // Installs `sheet` (not owned; nullptr restores the desktop default) and returns the one
  // installed before (nullptr when that was the default).
  static ShareSheet* install(ShareSheet* sheet);
};

}  // namespace qv::platform
