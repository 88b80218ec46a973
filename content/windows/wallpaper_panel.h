// The live wallpaper's framing panel, the template WallpaperManager copies in the preview: a
// dialog at the bottom of the screen with a title, a close button, a hint and the four sliders
// (zoom, vertical, horizontal, rotation), each in a row with its caption; a caption at the top of
// the screen saying this is the preview; and the button that opens the dialog again once it was
// closed. Every part of a slider's row carries the slider's word in its name, so the row stays
// visible while its slider is dragged and the rest of the dialog fades.
//
// Slider ranges: zoom 0 to 1 (the widest view to 2.82 zoom steps in), positions −3 to 3 (2.4
// world units either way), rotation −180° to 180°.
//
//   Object* panel = build_wallpaper_panel(holder);   // inactive, under the inactive holder
//   manager->SetWallpaperPanel = panel;
#pragma once

#include "engine/core/object.h"

namespace qv::content {

engine::Object* build_wallpaper_panel(engine::Object* holder);

}  // namespace qv::content
