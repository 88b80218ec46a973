// ClockMapLink: what the clock asks of the map above it. Touch control, the camera framing and the
// body markers sit above the clock and drive it; the three times the clock acts on them it goes
// through this interface, which the scene builder installs (MapClockLink) when it builds a scene
// with a map. With none installed the clock runs on its own: no gesture to end, no view to
// re-centre, no Sun marker to watch.
//
//   class FakeMap : public ClockMapLink { ... };
//   FakeMap map;
//   ClockMapLink::install(&map);      // nullptr takes it out again
#pragma once

namespace qv {

class ClockMapLink {
 public:
  virtual ~ClockMapLink() = default;

  // The clock jumped to a chosen moment: touch control lets go of every gesture and stops a spin.
  virtual void ResetTouch() = 0;
  // The clock started: the camera framing re-centres for the map's turn.
  virtual void RecentreView() = 0;
  // How fast the Sun's marker glides in longitude now, degrees per second.
  virtual float SunMarkerSpeed() const = 0;

  static ClockMapLink* current() { return current_; }
  static void install(ClockMapLink* link) { current_ = link; }

 private:
  static inline ClockMapLink* current_ = nullptr;
};

}  // namespace qv
