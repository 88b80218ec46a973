// The pin mode's scene objects: the location picker "Location Picker" (inactive until the
// navigation button opens it) with its ChooseLocation, the pin sprite of the mode (a target ring
// on the observer's pin) and the coordinate and zone labels, which sit in the direction bar's band
// above the disc on a phone (the bar is hidden while the mode is open) and above the disc in a
// window wider than tall.
//
//   PinModeObjects pm = build_pin_mode_objects(map, controls_root);
//   nav_button->TargetGM = pm.picker;
//   for (Object* o : pm.laid_out) ui->ui_objects.push_back(o);
#pragma once

#include <vector>

#include "content/scenes/map_objects.h"

namespace qv::content {

struct PinModeObjects {
  engine::Object* picker = nullptr;
  // The labels, for the layout engine's list.
  std::vector<engine::Object*> laid_out;
};

PinModeObjects build_pin_mode_objects(const MapObjects& map, engine::Object* parent);

}  // namespace qv::content
