// The screenshot dialog's template, made under `holder` (inactive): its dimmed background ("UI
// BG"), its panel with the title, the preview of the capture ("sc-Image"), the card toggles
// ("Cards/Map" for the plain map, "Cards/Time" for the time card), the share button ("Share"),
// the save-to-gallery button ("Save To Gallary") and the close button ("Close"); its WindowDialog
// with their operations. Also the capture component's object ("Screen Shot", in the world): the
// flash child, the time card's backdrop and text, and the spare card part, on the "Earth" layer
// the capture renders.
//
//   build_screenshot_window(templates);
//   ScreenShot::ShowScreenshotDialog(ScreenshotCard::Default);   // captures, then opens it
#pragma once

#include "engine/core/object.h"

namespace qv::content {

engine::Object* build_screenshot_window(engine::Object* holder);

}  // namespace qv::content
