#include "content/scenes/main_scene.h"

#include "content/scenes/map_objects.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/event_system.h"

namespace qv::content {
namespace {

using namespace qv::engine;

Object* make(const char* name, Object* parent = nullptr, Vec3 local = {}) {
  Object* o = Object::create(name, parent);
  o->transform().set_local_position(local);
  return o;
}

void build_main_scene() {
  // First, so it routes the pointer to the interface before anything in the world reads it.
  make("EventSystem")->add_component<EventSystem>();

  MapObjects map = build_map_objects(/*with_bars=*/true);

  // ---- Touch control and camera framing -------------------------------------------------------
  // TouchControl (LocatinNavigation = map.pin) and CamerResize (on map.camera, with the four
  // border markers below) are added here once they are part of the map library.

  // The view's usable edges: left, right, top, bottom.
  Object* borders = make("View Borders");
  make("Left Border", borders, {-4.91f, 0, 0});
  make("Right Border", borders, {4.91f, 0, 0});
  make("Top Border", borders, {0, 9.82f, 0});
  make("Bottom Border", borders, {0, -9.82f, 0});

  // Objects of the panels that join later, present so the map's code finds them.
  make("Moon Ori", nullptr, {2.6f, -5.2f, 0});
  make("Path visulization");
  make("Visual Setting");
  make("Prosdural Moon", nullptr, {1100, 0, 0});
  make("Moon View")->set_tag("Moon View");
  make("Seasonal Bar TouchS", nullptr, {0, -100, 0});
  Object* weather = make("Weather View");
  weather->set_tag("WeatherData");
  weather->set_active(false);
  (void)map;
}

}  // namespace

void register_main_scene() {
  SceneManager::register_scene(kMainScene, build_main_scene);
}

}  // namespace qv::content
