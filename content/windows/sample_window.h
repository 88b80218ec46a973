// The builder of the interface toolkit's sample window: a title, two input fields (a year, and a
// right-aligned Arabic title), a row of three toggles in a group, a status line, a clear button
// and a scroll list, with its SampleWindow controller given those widgets. The model for every
// window's builder: objects made with the interface kit, named as the harness finds them
// ("Window/Year", "Window/Toggles/Planets"), widgets handed to the controller as fields.
//
//   Object* window = build_sample_window(canvas);
#pragma once

#include "engine/core/object.h"

namespace qv::content {

engine::Object* build_sample_window(engine::Object* canvas);

}  // namespace qv::content
