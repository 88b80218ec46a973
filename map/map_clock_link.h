// MapClockLink: the map's side of the clock's ClockMapLink — a jump of the clock ends touch
// control's gestures and spin, the clock's start re-centres the camera framing, and the Sun
// marker's smoothing speed tells the clock that time moves fast. The scene builder installs one
// when it builds a scene with a map.
//
//   static MapClockLink link;
//   ClockMapLink::install(&link);
#pragma once

#include "time/clock_map_link.h"

namespace qv {

class MapClockLink : public ClockMapLink {
 public:
  void ResetTouch() override;
  void RecentreView() override;
  float SunMarkerSpeed() const override;
};

}  // namespace qv
