#include "content/scenes/wallpaper_scene.h"

#include "content/scenes/map_objects.h"
#include "content/scenes/shell_objects.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "map/camer_resize.h"
#include "shell/app_settings.h"

namespace qv::content {
namespace {

using namespace qv::engine;

void build_wallpaper_scene() {
  // This process serves the wallpaper: texts, events and pause duties are skipped and the markers
  // follow the sky without smoothing. (The wallpaper manager takes these over when it exists.)
  AppSettings::ItIsAwallpaper = true;
  AppSettings::Sun_Moon_SmoothedSpeed = 0;
  MapObjects map = build_map_objects(/*with_bars=*/false);
  // The wallpaper's panel (its framing sliders) joins with the wallpaper manager; the framing
  // itself keeps the disc in view on any screen.
  map.camera->add_component<CamerResize>();
  build_shell_object(/*with_map=*/false);
}

}  // namespace

void register_wallpaper_scene() {
  SceneManager::register_scene(kWallpaperScene, build_wallpaper_scene);
}

}  // namespace qv::content
