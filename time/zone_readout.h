// ZoneReadout: the small line under the clock's time and date that says which zone they are shown
// in, so a user can tell the moment: "UTC", the pinned place's zone with its offset
// ("Asia/Riyadh +3", in Arabic the zone's Arabic name) or the device's zone with the offset in
// force (plus the custom hours of the settings: "Europe/Berlin +2"; in Arabic "local" and the
// offset; a device on UTC with no custom hours shows "UTC").
//
// What it does: every frame after the updates, writes Text() into the text display (TextSink) of
// its object when it changed. Created after the location picker, it sees a zone the pin changed in
// the same frame.
// What it does not do: look a zone up (tzData does) or draw anything itself.
//
//   auto* zone = make_object("Zone", readouts);
//   TextMeshSink::Add(*zone);
//   zone->add_component<ZoneReadout>();
#pragma once

#include <string>

#include "engine/core/component.h"

namespace qv {

class ZoneReadout : public engine::Cloneable<ZoneReadout> {
 public:
  // The display zone (the setting TimeZone) as the line shows it, in the interface language.
  static std::string Text();

 protected:
  void late_update() override;
};

}  // namespace qv
