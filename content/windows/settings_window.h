// The settings panel's template: build_settings_window makes it under `holder` (its first child,
// inactive, laid out for English; the window queue mirrors a shown copy for Arabic) with its
// SettingPanel controller. The settings button opens a copy through the window queue.
//
// The template is a full-screen window: a dimmed background ("UI BG") and the panel ("Panel")
// with the title, the close button ("Close") and a scroll view ("Scroll View", its first child
// "Viewport" the clip, holding "Content"). The content holds, from the top: the clock's form
// ("Time Format": "24-hour", "12-hour"), the calendar ("Calendar": "Gregorian", "Hijri"), the date
// order ("Date Order": "Month first", "Day first"), the display zone ("Time Zone": "Local", "UTC",
// "Pinned place"), the custom zone ("Zone": "Zone Minus", the local zone's offset "TimeX_B",
// "Local" or "Custom" in "LocalTimeZ", "Zone Plus"; the pinned place's zone "TimeZonText"), the
// clock correction ("Clock": the fields "1" day, "2" month, "3" year, "5" hour, "4" minute, each
// with "Highlight" and "Number"; the steps "-" and "+"), the language ("Language": "English",
// "Arabic"), the map picture ("Map": "Map 1", "Map 2"), the Moon resolution ("Moon Resolution":
// "Standard", "High"), the screen ("Screen": "Safe area", "Whole screen"), and the buttons
// "Restore defaults", "Tutorial", "Rate the app", "Try Lumetra", "Website", "Twitter", "Contact"
// and "Privacy policy".
//
//   Object* holder = make_object("Setting Panel");
//   build_settings_window(holder);
//   settings_button->TargetGM = holder;   // the button queues holder->child(0)
#pragma once

#include "engine/core/object.h"

namespace qv::content {

engine::Object* build_settings_window(engine::Object* holder);

}  // namespace qv::content
