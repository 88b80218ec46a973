// ShellLink: what the app shell asks of the layers above it. The shell component sits at the
// bottom of the app so that every layer can reach it (toasts, permission requests), but some of
// its duties act on higher layers: putting the pin on the saved place (the map), running the
// locate-me action again (the control buttons) and pleading for the device location (a window). The
// scene builder installs the implementation; with none installed they do nothing, which is what
// logic-only tests of the shell want.
//
//   class Link : public ShellLink { ... };
//   Link link;
//   ShellLink::install(&link);   // nullptr: nothing again
//   ShellLink::current().UpdateLonLatFromSavedData();
#pragma once

namespace qv {

class ShellLink {
 public:
  virtual ~ShellLink() = default;

  // The locate-me action of the control buttons, as if the locate-me button had been pressed.
  virtual void LocateMeFunction() {}
  // Moves the pin to the saved place and refreshes everything that follows it.
  virtual void UpdateLonLatFromSavedData() {}
  // Asks the user to switch the device location on (the plea window).
  virtual void ShowLocationPlea() {}

  static ShellLink& current() {
    static ShellLink none;
    return installed_ ? *installed_ : none;
  }
  static void install(ShellLink* link) { installed_ = link; }

 private:
  static inline ShellLink* installed_ = nullptr;
};

}  // namespace qv
