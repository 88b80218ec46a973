/*
 * Holds no state of its own: it forwards to four static Reset functions, the map's before those of
 * this folder.
 */
#include "moon_events/moon_events_state.h"

#include "map/map_state.h"
#include "moon_events/moon_events_panle_cont.h"
#include "moon_events/reminder_scheduler.h"
#include "moon_events/two_input_dialogue.h"

namespace qv {

void MoonEventsState::Reset() {
  MapState::Reset();
  MoonEventsPanleCont::Reset();
  TwoInputDialogue::Reset();
  ReminderScheduler::Reset();
}

}  // namespace qv
