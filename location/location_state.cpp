/*
 * Puts the map statics back first, then zeroes the last device fix.
 */
#include "location/location_state.h"

#include "location/gps.h"
#include "map/map_state.h"

namespace qv {

void LocationState::Reset() {
  MapState::Reset();
  GPS::Reset();
}

}  // namespace qv
