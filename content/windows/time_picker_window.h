// The time picker's template, made under `holder` (inactive): its dimmed background ("UI BG"),
// its panel with the title, the close button, the edited moment ("result date") and the "Go"
// button, and, as the window's third child, the field panel ("Fields"): one row each for "years",
// "Months", "Days", "hour", "Min" and "sec", an integer field between its step buttons ("Minus"
// left of the row's stepper origin steps back, "Plus" right of it forward).
//
//   build_time_picker_window(templates);
//   WindowDialog::Open(WindowDialogType::ChooseTime);
#pragma once

#include "engine/core/object.h"

namespace qv::content {

engine::Object* build_time_picker_window(engine::Object* holder);

}  // namespace qv::content
