// The main scene's body sphere: the corner display beside the disc ("Moon Corner", the full-screen
// button's parent) with the sphere ("Prosdural Moon", a quad drawn by the "celestial" shader) and
// the eye-track sign ("MoonEyeTrack", turned towards the focused body's marker), and the frame the
// full-screen Moon view enlarges the sphere into ("Moon View", on the disc's place).
//
// What it does: builds the objects in two steps. The first, before the control buttons, makes
// them and gives the body visualizer its sphere, material and eye-track sign; the second, once the
// buttons and the layout engine exist, puts the full-screen button under the corner (the switch
// moves the sphere between its parent and "Moon View", and the disc into the corner's place), and
// hands the corner to the layout (a place on a phone and one beside the disc) and to the framing's
// constant-size pool.
// What it does not do: drive the sphere (CelestialVisualizer does) or the wallpaper scene.
//
//   MoonViewObjects moon = build_moon_view_objects();
//   build_control_objects(map, framing);
//   connect_moon_view_objects(moon, framing);
#pragma once

#include "content/scenes/map_objects.h"
#include "engine/core/object.h"
#include "map/camer_resize.h"

namespace qv::content {

struct MoonViewObjects {
  engine::Object* corner = nullptr;      // "Moon Corner": the small sphere's place
  engine::Object* view_frame = nullptr;  // "Moon View Frame": holds "Moon View", on the disc
  engine::Object* sphere = nullptr;      // "Prosdural Moon"
};

MoonViewObjects build_moon_view_objects();
void connect_moon_view_objects(const MoonViewObjects& moon, CamerResize* framing);

}  // namespace qv::content
