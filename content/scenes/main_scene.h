// The main scene: the earth disc with the Sun, the Moon and the observer's pin, the camera and the
// clock, and the (still empty) objects of the panels that join later.
//
//   content::register_main_scene();
//   engine::SceneManager::load_scene(content::kMainScene);
#pragma once

namespace qv::content {

inline constexpr const char* kMainScene = "Main Scene";

void register_main_scene();

}  // namespace qv::content
