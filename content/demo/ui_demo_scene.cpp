/*
 * Registers a scene whose build function makes an event system and a canvas with a 1080 by 1920
 * reference resolution, then fills the canvas with a dark backdrop and has the sample window built
 * on the same root.
 */
#include "content/demo/ui_demo_scene.h"

#include "content/windows/interface_kit.h"
#include "content/windows/sample_window.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace qv::content {
namespace {

using namespace qv::engine;

void build() {
  Object::create("EventSystem")->add_component<EventSystem>();
  Object* root = Object::create("Canvas");
  auto* canvas = root->add_component<Canvas>();
  canvas->reference_resolution = {1080, 1920};
  root->add_component<RectTransform>();
  // Created before the sample window, so it is the canvas's first child.
  Object* backdrop = Object::create("Backdrop", root);
  backdrop->add_component<RectTransform>()->stretch_to_parent();
  kit::fill(backdrop, Color::rgba(8, 12, 22));
  build_sample_window(root);
}

}  // namespace

void register_ui_demo_scene() {
  SceneManager::register_scene(kUiDemoScene, build);
}

}  // namespace qv::content
