// The clock's readouts on the main screen: the shown time, the date, the illuminated fraction of
// the body in focus with whose it is after it and, under them, the zone they are shown in, in the
// upper-left corner beside the disc (a phone) or in the free area left of it (a window wider than
// tall). The clock writes the first three (TimeDate's timeDisplay, DateDisplay, PhasePercentage),
// IlluminationCaption the words after the percentage, ZoneReadout the zone.
//
//   build_clock_readouts(*Object::find("Time Date")->get_component<TimeDate>(), ui_engine);
#pragma once

#include "engine/core/object.h"

namespace qv {
class TimeDate;
class UIEngine;
}  // namespace qv

namespace qv::content {

// The readouts' root, "Clock Readouts", laid out by `ui` (appended to its objects).
engine::Object* build_clock_readouts(TimeDate& clock, UIEngine& ui);

}  // namespace qv::content
