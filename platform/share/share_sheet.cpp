/*
 * Prefers an installed sheet over a function-local desktop one, which the first current() call
 * builds even when another is installed.
 */
#include "platform/share/share_sheet.h"

#include "platform/share/desktop_share_sheet.h"

namespace qv::platform {
namespace {

ShareSheet* installed = nullptr;

}  // namespace

ShareSheet& ShareSheet::current() {
  static DesktopShareSheet desktop;
  return installed ? *installed : desktop;
}

ShareSheet* ShareSheet::install(ShareSheet* sheet) {
  ShareSheet* before = installed;
  installed = sheet;
  return before;
}

}  // namespace qv::platform
