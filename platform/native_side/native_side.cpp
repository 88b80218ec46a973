/*
 * A process-wide pointer chooses the side: install() swaps it and returns the old one, and
 * current() builds the desktop side only when nothing is installed.
 */
#include "platform/native_side/native_side.h"

#include "platform/native_side/desktop_native_side.h"

namespace qv::platform {
namespace {

NativeSide* installed = nullptr;

}  // namespace

NativeSide& NativeSide::current() {
  if (installed) return *installed;
  static DesktopNativeSide desktop;
  return desktop;
}

NativeSide* NativeSide::install(NativeSide* side) {
  NativeSide* before = installed;
  installed = side;
  return before;
}

}  // namespace qv::platform
