// AppShellLink: the app shell's ShellLink in a scene with a map. The saved place goes to the pin
// through the body markers; the locate-me action asks for location access and then, with the
// device location off, opens the plea to switch it on, or else starts the locate-me read (owned by
// the shell component until the control buttons own it). The scene builder installs one.
//
//   static AppShellLink link;
//   ShellLink::install(&link);
#pragma once

#include "shell/shell_link.h"

namespace qv {

class AppShellLink : public ShellLink {
 public:
  static constexpr const char* kLocateMeTitle = "Location Permission Required";
  static constexpr const char* kLocateMeReason =
      "The Permission to access this device location is needed to pin point your location on the "
      "map";

  void LocateMeFunction() override;
  void UpdateLonLatFromSavedData() override;
  void ShowLocationPlea() override;
};

}  // namespace qv
