// The Moon events panel: its builder and the opening the Moon events buttons do.
//
// build_moon_events_panel makes the panel's template under `holder` (its first child, inactive,
// made for the English layout; the window queue mirrors a shown copy for Arabic) with its
// MoonEventsPanleCont controller and makes `holder` AppSettings::MoonEventCalobj. The template
// is a full-screen window: a dimmed background ("UI BG") and the panel ("Panel") with the title,
// the close button, the year bar ("Previous Year", "Year", "Next Year", "Find"), the tabs
// ("Phases", "Distance"), the note line, the list ("Scroll View/Content": the highlight
// "Clicked Image", then the rows "Selection", "Selection 0", "Selection 1", …, each with "Date",
// "Time", "Mark" holding the "Moon" picture, and "Grade") and the "Go To Event" button.
//
// open_moon_events_panel queues a copy of the template through the window queue, shown on the
// next frame, and switches the map's touch control off, as the Moon events buttons do; the copy
// lists the clock's local year in the phases tab unless told another year or the distance tab.
//
//   Object* holder = make_object("Moon Event Cal");
//   build_moon_events_panel(holder);
//   open_moon_events_panel(2024, MoonEventsTab::Distance);
#pragma once

#include "engine/core/object.h"

namespace qv::content {

enum class MoonEventsTab { Phases, Distance };

engine::Object* build_moon_events_panel(engine::Object* holder);

// The queued copy; none when the scene has no window layer or no panel template. `year` 0: the
// clock's local year.
engine::Object* open_moon_events_panel(int year = 0, MoonEventsTab tab = MoonEventsTab::Phases);

}  // namespace qv::content
