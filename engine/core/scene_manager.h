// Scenes by name: a scene is a builder function that makes its objects in the current world.
//
// Loading a scene destroys every object not kept across loads (Object::keep_across_loads()) and
// runs the builder inside a World::Batch. During a frame the load waits until the frame's end.
//
//   SceneManager::register_scene("Main Scene", [] { build_main_scene(); });
//   SceneManager::load_scene("Main Scene");
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qv::engine {

class SceneManager {
 public:
  using Builder = std::function<void()>;

  // A later registration under the same name replaces the earlier one.
  static void register_scene(const std::string& name, Builder builder);
  static bool has_scene(const std::string& name);
  static const Builder* builder(const std::string& name);
  static std::vector<std::string> scene_names();

  static void load_scene(const std::string& name);
  static const std::string& active_scene();
};

}  // namespace qv::engine
