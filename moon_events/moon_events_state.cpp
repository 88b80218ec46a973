#include "moon_events/moon_events_state.h"

#include "map/map_state.h"
#include "moon_events/moon_events_panle_cont.h"

namespace qv {

void MoonEventsState::Reset() {
  MapState::Reset();
  MoonEventsPanleCont::Reset();
}

}  // namespace qv
