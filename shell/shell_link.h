// ShellLink: what the app shell asks of the layers above it. The shell component sits at the
// bottom of the app so that every layer can reach it (toasts, permission requests), but some of
// its duties act on higher layers: putting the pin on the saved place (the map), running the
// locate-me action again (the control buttons), pleading for the device location (a window),
// queueing its start-up windows and toasts on the window layer, and the markers' body flags. The
// scene builder installs the implementation; with none installed they do nothing, which is what
// logic-only tests of the shell want.
//
//   class Link : public ShellLink { ... };
//   Link link;
//   ShellLink::install(&link);   // nullptr: nothing again
//   ShellLink::current().UpdateLonLatFromSavedData();
#pragma once

#include <optional>

namespace qv::engine {
class Object;
}  // namespace qv::engine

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

  // The window queue: queues a copy of `window`, shown `delay` seconds after it reaches the front;
  // the copy (inactive, to be wired) or none without a queue.
  virtual engine::Object* AddWindow(const engine::Object& /*window*/, float /*delay*/) {
    return nullptr;
  }
  // Closes the shown window (it fades out); false when no window is shown.
  virtual bool EjectShownWindow() { return false; }
  // The queue's own object, over every window, where toasts go; none without a queue.
  virtual engine::Object* WindowLayer() { return nullptr; }
  // Lays the shown window out again for the interface language just switched to.
  virtual void RelayoutShownWindow() {}
  // The body markers' shown bodies (CbodiesFlags bits); 0 without markers.
  virtual int BodyFlags() { return 0; }
  virtual void SetBodyFlags(int /*flags*/) {}
  // The control buttons' Venus switch, as if pressed; and their full-screen Moon view put back by
  // its switch counter.
  virtual void ToggleVenus() {}
  virtual void ResetFulScMoon(int /*factor*/) {}
  // The note button's selection mark goes, as its dialog closes.
  virtual void NoteButtonChoiceVanish() {}
  // Runs the tutorial's pages, as the intro's button does (the intro itself goes).
  virtual void StartTutorial() {}
  // The back key over the tour: when the shown window is the tour's intro or one of its pages, the
  // tour counts as done (saved), its windows go, and true; false for any other window.
  virtual bool SkipTutorial() { return false; }
  // One test of the sphere-mapping probe: the procedural Moon as it is turned for the Julian Day
  // `jd`, drawn alone into a 20-pixel target; whether its middle pixel is dark. None when the
  // scene has no Moon that can be drawn so.
  virtual std::optional<bool> SphereMappingTestIsDark(double /*jd*/) { return std::nullopt; }

  static ShellLink& current() {
    static ShellLink none;
    return installed_ ? *installed_ : none;
  }
  static void install(ShellLink* link) { installed_ = link; }

 private:
  static inline ShellLink* installed_ = nullptr;
};

}  // namespace qv
