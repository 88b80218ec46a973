// The main scene's sky displays beside the map: the direction bar ("Direction Bar": the compass
// strip, a button per body with its altitude, the caption of the nearest body), the season scale
// on "Left and Right Bar cont" with its drag mark ("Seasonal Bar TouchS") and its corner
// ("Moon Ori"), the Moon-size scale, and the sky dome on the pin ("Celestial Compass").
//
// What it does: builds the objects and their components in two steps. The first, before the
// control buttons, makes everything (the dome's first enabling then finds no buttons to reset);
// the second, once the buttons and the layout engine exist, hands the objects to the layout (a
// place on a phone and one beside the disc), to the framing's constant-size pool, and gives the
// compass and map-mode buttons the dome they show and switch.
// What it does not do: the bar stickers' texts (the declination paths write them) or the wallpaper
// scene, which has no bar.
//
//   MapObjects map = build_map_objects(/*with_bars=*/true);
//   SkyBarObjects sky = build_sky_bar_objects(map);
//   build_control_objects(map, framing);
//   connect_sky_bar_objects(sky, framing);
#pragma once

#include <vector>

#include "content/scenes/map_objects.h"
#include "engine/core/object.h"
#include "map/camer_resize.h"

namespace qv::content {

struct SkyBarObjects {
  engine::Object* direction_bar = nullptr;  // "Direction Bar", the root of the whole bar
  engine::Object* dome = nullptr;           // "Celestial Compass", the dome's picture
  std::vector<engine::Object*> laid_out;    // placed by the layout engine
  std::vector<engine::Object*> kept_size;   // kept at one on-screen size
};

SkyBarObjects build_sky_bar_objects(const MapObjects& map);
void connect_sky_bar_objects(const SkyBarObjects& sky, CamerResize* framing);

}  // namespace qv::content
