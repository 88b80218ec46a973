// The loading scene: the app's first scene, only the loader (ScenesLoader) with its own camera,
// a backdrop and the progress bar. The loader picks and loads the main or the wallpaper scene and
// keeps this screen in front of it until the bodies have settled.
//
//   content::register_loading_scene();
//   engine::SceneManager::load_scene(content::kLoadingScene);
#pragma once

namespace qv::content {

inline constexpr const char* kLoadingScene = "Loading Scene";

void register_loading_scene();

}  // namespace qv::content
