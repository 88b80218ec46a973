// The main screen's control buttons: their builder.
//
// build_control_objects makes the buttons (sprites in the world with ButtonS, drawn from the
// Material Design icon font on a dark plate, each with its selection ring as first child), the
// ring around the disc that turns the map (drawn where the angle wheel takes presses, so the ring
// the user sees is the one that turns), the layout engine with every button's place on a phone
// and beside the disc in a landscape window, and AllbuttonCont, which also becomes the map's
// MapViewControls. The buttons keep one on-screen size through the framing's KeepSizePool.
//
//   MapObjects map = build_map_objects(true);
//   ... the framing, the window layer, the Moon events panel ...
//   build_control_objects(map, framing);
#pragma once

#include "content/scenes/map_objects.h"

namespace qv {
class CamerResize;
}

namespace qv::content {

// Returns the object that holds the buttons ("Controls").
engine::Object* build_control_objects(const MapObjects& map, CamerResize* framing);

}  // namespace qv::content
