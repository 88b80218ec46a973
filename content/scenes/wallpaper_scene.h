// The live-wallpaper scene: the same disc, markers and pin as the main scene, framed by the
// camera, without the direction bar, the panels or touch.
//
//   content::register_wallpaper_scene();
//   engine::SceneManager::load_scene(content::kWallpaperScene);
#pragma once

namespace qv::content {

inline constexpr const char* kWallpaperScene = "Wallpaper Scene";

void register_wallpaper_scene();

}  // namespace qv::content
