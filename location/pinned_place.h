// PinnedPlace: the observer pinned on a place and the place saved, as the locate-me read and the
// coordinate dialog both do it: the settings' `Lat`, `Lon` and `position` (the place's map point),
// the touch controller's click point (so the manual pin sees no movement of its own), the pin and
// the markers' observer, the zone of the place; then the settings are saved.
//
//   PinnedPlace::Apply(24.7136f, 46.6753f);   // needs the earth disc for the projection
#pragma once

namespace qv {

class PinnedPlace {
 public:
  static void Apply(float latitude, float longitude);
};

}  // namespace qv
