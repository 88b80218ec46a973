// The rise and set window's template, made under `holder` (inactive, for the English layout; the
// window queue mirrors a shown copy for Arabic): its dimmed background ("UI BG") and its panel
// with the title, the close button, the seven body toggles ("Bodies/Sun" … "Bodies/Saturn", each
// with its show button "Show"), the six readouts ("altAzim", "zenithL", "ra dcl", "rise",
// "zenithT", "set", each under its caption) and the "Moon Events" and "Done" buttons. Its
// WindowDialog is told which button calls which operation.
//
//   build_rise_set_window(templates);
//   WindowDialog::Open(WindowDialogType::RiseSetTimes);
#pragma once

#include "engine/core/object.h"

namespace qv::content {

engine::Object* build_rise_set_window(engine::Object* holder);

}  // namespace qv::content
