// The map's scene objects shared by the main and the wallpaper scene: the camera, the earth disc
// with its frame children, the markers and stickers of the Sun and the Moon, and the pin.
//
//   MapObjects m = build_map_objects(/*with_bars=*/true);
//   m.earth->get_component<EarthSript>()->YourLocation == m.pin;
#pragma once

#include <memory>

#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace qv::content {

struct MapObjects {
  engine::Object* camera = nullptr;
  engine::Object* earth = nullptr;
  engine::Object* pin = nullptr;
  engine::Object* pos_container = nullptr;
  engine::Object* stk_container = nullptr;
};

// The disc's scale: the rim (0.4729 local units) lands 3.2 world units from the pole.
inline constexpr float kEarthScale = 3.2f / 0.4729f;
// The disc's place in the scene: a little below the camera's start, so the bars fit beneath it.
inline constexpr engine::Vec3 kEarthPosition{0, 2.13f, 2.29f};

// A new object named `name` under `parent` (a root when none) at the local position `local`.
engine::Object* make_object(const char* name, engine::Object* parent = nullptr,
                            engine::Vec3 local = {});

// The layers the map draws on ("Earth", "Sun"; "Water" is the engine's).
void define_map_layers();
// Makes the folder of content shaders known to the engine (once).
void add_content_shaders();
// The camera, the clock's and the markers' components, the disc and its bodies, in frame order:
// the markers before the disc, so the disc's shader sees the Sun's marker of the same frame.
MapObjects build_map_objects(bool with_bars);

// Procedural sprites: the Sun's glow and the pin.
std::shared_ptr<engine::Sprite> sun_sprite();
std::shared_ptr<engine::Sprite> pin_sprite();

}  // namespace qv::content
