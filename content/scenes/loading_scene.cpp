#include "content/scenes/loading_scene.h"

#include <memory>

#include "content/scenes/map_objects.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "shell/lifecycle/scenes_loader.h"

namespace qv::content {
namespace {

using namespace qv::engine;

// Far from the map, so the main scene's camera never sees the loader before it moves in front.
constexpr Vec3 kLoaderPosition{0, 1000, 0};
constexpr Color kBackdrop = Color::rgba(3, 4, 9);

MeshRenderer* quad_object(Object* parent, const char* name, Vec3 at, std::shared_ptr<Mesh> mesh,
                          std::shared_ptr<Material> material) {
  Object* o = make_object(name, parent, at);
  o->add_component<MeshFilter>()->mesh = std::move(mesh);
  auto* r = o->add_component<MeshRenderer>();
  r->set_shared_material(std::move(material));
  return r;
}

void build_loading_scene() {
  add_content_shaders();
  Object* loader_object = make_object("Scenes Loader", nullptr, kLoaderPosition);
  auto* cam = loader_object->add_component<Camera>();
  cam->background_color = kBackdrop;
  cam->depth = 10;

  // The backdrop covers any screen, in front of the main scene once the loader sits before its
  // camera; the bar lies a little below the middle.
  auto backdrop = std::make_shared<Material>(Shader::find("unlit"));
  backdrop->set_name("Loading Backdrop");
  backdrop->set_color(kBackdrop);
  backdrop->set_render_queue(render_queue::kOverlay);
  MeshRenderer* back = quad_object(loader_object, "Backdrop", {0, 0, 1},
                                   Mesh::quad("Backdrop", {-60, -60}, {60, 60}), backdrop);
  auto bar_material = std::make_shared<Material>(Shader::find("loading_bar"));
  bar_material->set_name("Loading Bar");
  bar_material->set_color("_Color", kBackdrop);
  MeshRenderer* bar = quad_object(loader_object, "Progress Bar", {0, -2.2f, 0.9f},
                                  Mesh::quad("Bar", {-2.2f, -0.09f}, {2.2f, 0.09f}), bar_material);
  bar->sorting_order = 1;

  auto* loader = loader_object->add_component<ScenesLoader>();
  loader->cam = cam;
  loader->sprites = {back, bar};
  loader->progression_bar_ren = bar;
}

}  // namespace

void register_loading_scene() {
  SceneManager::register_scene(kLoadingScene, build_loading_scene);
}

}  // namespace qv::content
