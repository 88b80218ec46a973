// DirBar: the direction bar along the top of the map, a compass strip turned by the heading with a
// button per body at its azimuth.
//
// What it does: keeps the heading (compass_azm, a fraction of a turn in [0, 1)) and each body's
// azimuth and altitude (azm_container, alt_container, indexed by body number − 1) for the bar, the
// dome and the compass view to read. What it does not do: compute positions (the sky layer does) or
// draw the disc.
//
//   float facing_deg = 360 * DirBar::compass_azm;
//   float sun_alt = DirBar::alt_container[3];  // the Sun is body 4
#pragma once

#include <array>

namespace qv {

class DirBar {
 public:
  // The smoothed heading the bar shows, clockwise from north as a fraction of a turn, in [0, 1).
  static inline float compass_azm = 0;
  // Per body (index = body number − 1): azimuth and altitude in degrees.
  static inline std::array<float, 7> azm_container{}, alt_container{};
};

}  // namespace qv
