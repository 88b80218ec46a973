// UiTest: a SceneTest with a 1000×2000-pixel screen, an event system and a canvas at scale 2 (so
// the canvas is 500×1000 units), and a helper to place elements on it.
#pragma once

#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/scene_test.h"

namespace qv::test {

class UiTest : public SceneTest {
 protected:
  UiTest() {
    engine::Application::set_screen(1000, 2000);
    engine::Object::create("EventSystem")->add_component<engine::EventSystem>();
    canvas_object = engine::Object::create("Canvas");
    canvas = canvas_object->add_component<engine::Canvas>();
    canvas->scale_with_screen = false;
    canvas->constant_scale = 2;
    canvas_object->add_component<engine::RectTransform>();
  }

  // An element centred at `center` (canvas units from the parent's centre) of `size` units, with an
  // image that takes the pointer.
  engine::Object* element(const std::string& name, engine::Object* parent, engine::Vec2 center,
                          engine::Vec2 size, bool image = true) {
    engine::Object* o = engine::Object::create(name, parent ? parent : canvas_object);
    auto* r = o->add_component<engine::RectTransform>();
    r->anchored_position = center;
    r->size_delta = size;
    if (image) o->add_component<engine::Image>();
    return o;
  }

  // Screen pixels of a point given in canvas units from the canvas centre.
  static engine::Vec2 px(engine::Vec2 units) { return {500 + units.x * 2, 1000 + units.y * 2}; }

  engine::Object* canvas_object;
  engine::Canvas* canvas;
};

}  // namespace qv::test
