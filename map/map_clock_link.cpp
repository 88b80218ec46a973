/*
 * Hands each request on to static state of touch control, the camera framing and the body markers,
 * so the link keeps no data of its own.
 */
#include "map/map_clock_link.h"

#include "map/camer_resize.h"
#include "map/celestial_bodies.h"
#include "map/touch_control.h"
#include "sky/cbody_name.h"

namespace qv {

void MapClockLink::ResetTouch() {
  TouchControl::RsetEveryThing();
}

void MapClockLink::RecentreView() {
  CamerResize::UpdateCamXPos(0);
}

// Before the Sun has an entry the speed is 0; find adds none.
float MapClockLink::SunMarkerSpeed() const {
  auto sun = CelestialBodies::cbody_smooth_values.find(+CbodyName::Sun);
  return sun == CelestialBodies::cbody_smooth_values.end() ? 0.0f : sun->second.lonS.velocity;
}

}  // namespace qv
