#include "content/demo/ui_demo_scene.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"

namespace qv::content {
namespace {

using namespace qv::engine;

constexpr Color kWindow = Color::rgba(28, 36, 58);
constexpr Color kField = Color::rgba(14, 19, 33);
constexpr Color kAccent = Color::rgba(255, 176, 32);
constexpr Color kInk = Color::rgba(232, 236, 245);
constexpr Color kDim = Color::rgba(130, 140, 160);

RectTransform* place(Object* o, Vec2 anchor_min, Vec2 anchor_max, Vec2 pivot, Vec2 position,
                     Vec2 size) {
  auto* r = o->add_component<RectTransform>();
  r->anchor_min = anchor_min;
  r->anchor_max = anchor_max;
  r->pivot = pivot;
  r->anchored_position = position;
  r->size_delta = size;
  return r;
}

// A full-width element of the window, `top` units below its top edge.
Object* row(const std::string& name, Object* parent, float top, float height) {
  Object* o = Object::create(name, parent);
  place(o, {0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {-60, height});
  return o;
}

Image* fill(Object* o, Color c) {
  auto* img = o->add_component<Image>();
  img->colour = c;
  return img;
}

Text* label(Object* parent, const std::string& name, const std::string& text, float size,
            TextAnchor alignment, Color c) {
  Object* o = Object::create(name, parent);
  place(o, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-24, 0});
  auto* t = o->add_component<Text>();
  t->text = text;
  t->font_size = size;
  t->alignment = alignment;
  t->colour = c;
  return t;
}

void input_field(Object* window, const std::string& name, float top, const std::string& hint,
                 InputField::ContentType type, TextAnchor alignment) {
  Object* o = row(name, window, top, 90);
  fill(o, kField);
  auto* field = o->add_component<InputField>();
  field->content_type = type;
  field->target_graphic = o->get_component<Image>();
  field->placeholder = label(o, "Placeholder", hint, 36, alignment, kDim);
  field->text_component = label(o, "Text", "", 36, alignment, kInk);
}

void build() {
  Object::create("EventSystem")->add_component<EventSystem>();
  Object* root = Object::create("Canvas");
  auto* canvas = root->add_component<Canvas>();
  canvas->reference_resolution = {1080, 1920};
  root->add_component<RectTransform>();
  Object* backdrop = Object::create("Backdrop", root);
  backdrop->add_component<RectTransform>()->stretch_to_parent();
  fill(backdrop, Color::rgba(8, 12, 22));

  Object* window = Object::create("Window", root);
  place(window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 1500});
  fill(window, kWindow);

  Object* title = row("Title", window, 30, 110);
  label(title, "Label", "Sample window", 60, TextAnchor::MiddleCenter, kAccent);

  input_field(window, "Year", 170, "Year (digits only)", InputField::ContentType::IntegerNumber,
              TextAnchor::MiddleLeft);
  input_field(window, "Title input", 290, "\uFE94\uFEE8\uFEB3",  // "سنة" shaped, in visual order
              InputField::ContentType::Standard, TextAnchor::MiddleRight);

  Object* toggles = row("Toggles", window, 410, 100);
  auto* group = toggles->add_component<ToggleGroup>();
  const char* names[] = {"Sun", "Moon", "Planets"};
  for (int i = 0; i < 3; ++i) {
    Object* t = Object::create(names[i], toggles);
    place(t, {i / 3.0f, 0}, {(i + 1) / 3.0f, 1}, {0.5f, 0.5f}, {0, 0}, {-16, 0});
    fill(t, kField);
    Object* check = Object::create("Checkmark", t);
    place(check, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 8});
    auto* toggle = t->add_component<Toggle>();
    toggle->group = group;
    toggle->target_graphic = t->get_component<Image>();
    toggle->graphic = fill(check, kAccent);
    label(t, "Label", names[i], 36, TextAnchor::MiddleCenter, kInk);
    toggle->set_is_on_without_notify(i == 1);
  }

  Object* view = row("Scroll View", window, 540, 900);
  fill(view, kField);
  view->add_component<Mask>();
  auto* scroll = view->add_component<ScrollRect>();
  Object* content = Object::create("Content", view);
  scroll->content = place(content, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 20 * 100.0f});
  for (int i = 0; i < 20; ++i) {
    Object* r = Object::create("Row " + std::to_string(i + 1), content);
    place(r, {0, 1}, {1, 1}, {0.5f, 1}, {0, -100.0f * i - 6}, {-24, 88});
    fill(r, i % 2 ? kWindow : Color::rgba(40, 50, 78));
    r->add_component<Button>()->target_graphic = r->get_component<Image>();
    label(r, "Label", "Full Moon  " + std::to_string(i + 1), 34, TextAnchor::MiddleLeft, kInk);
  }
}

}  // namespace

void register_ui_demo_scene() {
  SceneManager::register_scene(kUiDemoScene, build);
}

}  // namespace qv::content
