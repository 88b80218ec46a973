/*
 * Keeps a process-wide table of scene builders by name, while loading and the active scene are
 * passed on to the current World.
 */
#include "engine/core/scene_manager.h"

#include <map>

#include "engine/core/world.h"

namespace qv::engine {
namespace {
// The local static is built on first use, so registration also works from static initialisers in
// other files.
std::map<std::string, SceneManager::Builder>& registry() {
  static std::map<std::string, SceneManager::Builder> scenes;
  return scenes;
}
}  // namespace

void SceneManager::register_scene(const std::string& name, Builder builder) {
  registry()[name] = std::move(builder);
}

bool SceneManager::has_scene(const std::string& name) {
  return registry().count(name) != 0;
}

const SceneManager::Builder* SceneManager::builder(const std::string& name) {
  auto it = registry().find(name);
  // Later registrations leave this pointer valid, as map nodes don't move.
  return it == registry().end() ? nullptr : &it->second;
}

std::vector<std::string> SceneManager::scene_names() {
  std::vector<std::string> names;
  for (auto& [name, builder] : registry())
    names.push_back(name);
  return names;
}

void SceneManager::load_scene(const std::string& name) {
  World::current().load_scene(name);
}

const std::string& SceneManager::active_scene() {
  return World::current().active_scene();
}

}  // namespace qv::engine
