// The main scene's objects of the declination paths and of compass mode.
//
// build_declination_paths(): "Path visulization", the parent of the path lines, and "Visual
// Setting" with the paths' LatitudePathLineRender, disabled (touch control's season-scale taps
// switch it); the lines are dashed, 121 points a circle.
// build_compass_view(): "Compass View", a root made inactive (the compass button's target): its
// Campass, the rose (a Grid quad with the compass_rose shader and a rose picture drawn here) and
// the bodies' marks over it, following the observer's pin; compass mode hides `hidden`.
//
//   build_declination_paths();
//   all->Compass_B->TargetGM = build_compass_view(map.pin, {drag_ring});
#pragma once

#include <vector>

#include "engine/core/object.h"

namespace qv::content {

engine::Object* build_declination_paths();
engine::Object* build_compass_view(engine::Object* pin, std::vector<engine::Object*> hidden);

}  // namespace qv::content
