// The two-input window's template (the reminder and the coordinate dialog), made under `holder`
// (inactive) and handed to TwoInputDialogue::Template: its dimmed background ("UI BG") and its
// panel "container" with the heading "Title", the close button "CloseBtn", the line "Date", the
// inputs "Title input" and "Text input" (children: 0 "Placeholder", 1 "Text", 2 the shaped Arabic
// display "ar title" / "ar text", hidden) and the confirm button "Add" (its first child the
// caption "Label"). The dialog writes every text when a copy shows.
//
//   build_two_input_window(templates);
//   TwoInputDialogue::is_notification = true;
//   WindowOverlayController::AddWindow(*TwoInputDialogue::Template.get(), 0);
#pragma once

#include "engine/core/object.h"

namespace qv::content {

engine::Object* build_two_input_window(engine::Object* holder);

}  // namespace qv::content
