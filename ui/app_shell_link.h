// AppShellLink: the app shell's ShellLink in a scene with a map. The saved place goes to the pin
// through the body markers; the locate-me action is the control buttons' (AllbuttonCont::
// LocateMeFunction: ask for location access, then the plea with the device location off, else the
// locate-me read). The shell's windows and toasts go to the
// window queue and its layer; the body flags are the markers'. The scene builder installs one.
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
  engine::Object* AddWindow(const engine::Object& window, float delay) override;
  bool EjectShownWindow() override;
  engine::Object* WindowLayer() override;
  void RelayoutShownWindow() override;
  int BodyFlags() override;
  void SetBodyFlags(int flags) override;
  void ToggleVenus() override;
  void ResetFulScMoon(int factor) override;
  void NoteButtonChoiceVanish() override;
  void StartTutorial() override;
  bool SkipTutorial() override;
  std::optional<bool> SphereMappingTestIsDark(double jd) override;
};

}  // namespace qv
