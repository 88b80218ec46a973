#include "content/scenes/wallpaper_scene.h"

#include "content/scenes/map_objects.h"
#include "content/scenes/shell_objects.h"
#include "content/windows/wallpaper_panel.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "map/camer_resize.h"
#include "shell/lifecycle/wallpaper_manager.h"

namespace qv::content {
namespace {

using namespace qv::engine;

void build_wallpaper_scene() {
  // First, so it routes the pointer to the framing panel before anything in the world reads it.
  make_object("EventSystem")->add_component<EventSystem>();
  // The manager first of the rest: made, it marks the process as the wallpaper, which the map's
  // and the shell's components read when they start.
  Object* manager_object = make_object(WallpaperManager::kObjectName);
  auto* manager = manager_object->add_component<WallpaperManager>();
  MapObjects map = build_map_objects(/*with_bars=*/false);
  // The framing keeps the disc in view on any screen; the manager zooms, moves and turns it.
  map.camera->add_component<CamerResize>();
  build_shell_object(/*with_map=*/false);

  // The canvas the framing panel shows on, and its template.
  Object* canvas = make_object("Wallpaper Canvas");
  canvas->add_component<Canvas>()->reference_resolution = {1080, 1920};
  canvas->add_component<RectTransform>();
  Object* templates = make_object("Wallpaper Templates", canvas);
  templates->add_component<RectTransform>()->stretch_to_parent();
  templates->set_active(false);
  manager->SetWallpaperPanel = build_wallpaper_panel(templates);
  manager->PanelParent = canvas;
  manager->Earth = map.earth;
  manager->Pin = map.pin;
}

}  // namespace

void register_wallpaper_scene() {
  SceneManager::register_scene(kWallpaperScene, build_wallpaper_scene);
}

}  // namespace qv::content
