/*
 * Flattens the live interface into a list of plain records, then searches that list or prints it
 * as JSON. take() walks the outermost canvases, then adds the world controls and last the main
 * camera's world texts. For canvas objects, describe() combines the object's own state with the
 * clip, alpha and raycast state that the walk passes along. find() and json() read only the
 * collected records, so they show the moment of take(). find() returns a pointer into the list, so
 * the snapshot has to outlive its result.
 */
#include "engine/harness/ui_snapshot.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/world_control.h"

namespace qv::engine {
namespace {

// Rectangles that do not meet give a size of 0, not a negative one: spans 0 to 10 and 20 to 30
// have x0 = 20 and x1 = 10, and the width is clamped to 0. The visibility tests compare against
// that 0.
Rect intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x_max(), b.x_max()), y1 = std::min(a.y_max(), b.y_max());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

std::string path_of(const Object& o) {
  std::string path = o.name();
  for (const Object* p = o.parent(); p; p = p->parent())
    path = p->name() + "/" + path;
  return path;
}

template <class T>
bool has(const Object& o) {
  return o.get_component<T>() != nullptr;
}

const char* kind_of(const Object& o) {
  // The widget a person operates names the element; what it is drawn with only when it is none.
  if (has<InputField>(o)) return "input_field";
  if (has<Toggle>(o)) return "toggle";
  if (has<Slider>(o)) return "slider";
  if (has<Button>(o)) return "button";
  // Tested after the named widgets, so it catches only the pressable objects they leave over.
  if (has<Selectable>(o)) return "selectable";
  if (has<ScrollRect>(o)) return "scroll_view";
  if (has<ToggleGroup>(o)) return "toggle_group";
  if (has<Canvas>(o)) return "canvas";
  if (has<Text>(o)) return "text";
  if (has<Image>(o)) return "image";
  return "element";
}

// Whether a press on the element would do something: an interactable widget, or a handler that
// is not a widget (a scroll view's drag).
bool takes_pointer(const Object& o) {
  for (auto& c : o.components()) {
    // A disabled component cannot take a press, but another one on the same object still may.
    if (!c->is_active_and_enabled()) continue;
    if (auto* s = dynamic_cast<const Selectable*>(c.get())) {
      // A selectable that is not interactable skips the handler tests below, even if it also
      // implements one of those handlers; the loop then goes on to the other components.
      if (s->is_interactable()) return true;
    } else if (dynamic_cast<const PointerDownHandler*>(c.get()) ||
               dynamic_cast<const PointerClickHandler*>(c.get()) ||
               dynamic_cast<const DragHandler*>(c.get())) {
      return true;
    }
  }
  return false;
}

UiElement describe(const Object& o, const RectTransform& r, const UiContext& context) {
  UiElement e;
  e.object = const_cast<Object*>(&o);
  e.path = path_of(o);
  e.kind = kind_of(o);
  const float height = static_cast<float>(Application::screen_height());
  const Rect screen{0, 0, static_cast<float>(Application::screen_width()), height};
  e.screen_rect = r.screen_rect();
  // Flips the vertical axis: on a screen 800 high, a rectangle at y 100 with height 50 has its top
  // at 150 and gets y 650.
  e.rect = {e.screen_rect.x, height - e.screen_rect.y_max(), e.screen_rect.width,
            e.screen_rect.height};

  Rect shown =
      intersect(context.clipped ? intersect(e.screen_rect, context.clip) : e.screen_rect, screen);
  // An object without graphics counts as drawn, so a plain container can be visible; with
  // graphics, one that is enabled and has some opacity is enough.
  bool drawn = true;
  auto graphics = o.get_components<Graphic>();
  if (!graphics.empty())
    drawn = std::any_of(graphics.begin(), graphics.end(), [](const Graphic* g) {
      // An empty text draws nothing (not even a caret).
      auto* t = dynamic_cast<const Text*>(g);
      if (t && t->text.empty() && t->caret < 0) return false;
      return g->is_active_and_enabled() && g->colour.a > 0;
    });
  e.visible = shown.width > 0 && shown.height > 0 && context.alpha > 0 && drawn;
  // Builds on `visible`, so an element that is masked away or faded out does not count as
  // interactable.
  e.interactable = e.visible && context.blocks_raycasts && takes_pointer(o);

  // The field's own text wins over a Text on the same object. Optional members that do not apply
  // stay unset, and json() then leaves out their keys.
  if (auto* field = o.get_component<InputField>()) {
    e.text = field->text();
    e.focused = field->is_focused();
  } else if (auto* text = o.get_component<Text>()) {
    e.text = text->text;
  }
  if (auto* toggle = o.get_component<Toggle>()) e.on = toggle->is_on();
  if (auto* slider = o.get_component<Slider>()) e.value = slider->value();
  return e;
}

// Only an enabled outer canvas counts, so a canvas below a disabled one still starts a walk of its
// own.
bool inside_another_canvas(const Canvas& c) {
  for (const Object* p = c.object().parent(); p; p = p->parent())
    if (auto* outer = p->get_component<Canvas>(); outer && outer->is_active_and_enabled())
      return true;
  return false;
}

// Whole pixels and hundredths: enough to place a tap, and the same text on every run.
double hundredths(float v) {
  // Rounds as a double, so that 12.346f prints as 12.35 without the stray digits a float would
  // bring along.
  return std::round(static_cast<double>(v) * 100) / 100;
}

}  // namespace

std::string_view UiElement::name() const {
  // The returned view points into `path` and is valid only while this element is. A path without a
  // slash is its own name.
  std::string_view p = path;
  size_t slash = p.rfind('/');
  return slash == std::string_view::npos ? p : p.substr(slash + 1);
}

UiSnapshot UiSnapshot::take() {
  UiSnapshot s;
  for (Canvas* canvas : Canvas::all()) {
    // A nested canvas is walked with the one around it.
    if (inside_another_canvas(*canvas)) continue;
    canvas->visit_objects([&](const Object& o, const UiContext& context) {
      // An object without a RectTransform has no rectangle to report and is left out.
      if (auto* r = o.get_component<RectTransform>())
        s.elements_.push_back(describe(o, *r, context));
    });
  }
  const float height = static_cast<float>(Application::screen_height());
  for (const WorldControl* c : WorldControl::all()) {
    const Object& o = c->control_object();
    // These controls do not come from a canvas walk, so inactive ones are dropped here.
    if (!o.active_in_hierarchy()) continue;
    UiElement e;
    e.object = const_cast<Object*>(&o);
    e.path = path_of(o);
    e.kind = "world_control";
    e.screen_rect = c->control_screen_rect();
    e.rect = {e.screen_rect.x, height - e.screen_rect.y_max(), e.screen_rect.width,
              e.screen_rect.height};
    const Rect on_screen =
        intersect(e.screen_rect, {0, 0, static_cast<float>(Application::screen_width()), height});
    e.visible = on_screen.width > 0 && on_screen.height > 0;
    // There is no canvas context here to block raycasts; the control answers for itself.
    e.interactable = e.visible && c->control_takes_pointer();
    s.elements_.push_back(std::move(e));
  }
  // The texts the map's camera draws in the world (the clock's readouts, the labels on the map).
  if (const Camera* cam = Camera::main()) {
    // Marks where the world texts begin, so the sort below leaves the canvas elements in drawing
    // order.
    const size_t first = s.elements_.size();
    for (const Renderer* r : Renderer::all()) {
      const auto* t = dynamic_cast<const TextMesh*>(r);
      if (!t || !t->is_active_and_enabled() || t->text.empty()) continue;
      const Bounds b = t->bounds();
      // Projects two opposite corners of the bounds. Either may come out further left or lower on
      // the screen, hence the minimum and the absolute difference below.
      const Vec3 lo = cam->world_to_screen_point(b.min()), hi = cam->world_to_screen_point(b.max());
      UiElement e;
      e.object = const_cast<Object*>(&t->object());
      e.path = path_of(t->object());
      e.kind = "world_text";
      e.text = t->text;
      e.screen_rect = {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x),
                       std::fabs(hi.y - lo.y)};
      e.rect = {e.screen_rect.x, height - e.screen_rect.y_max(), e.screen_rect.width,
                e.screen_rect.height};
      const Rect on_screen =
          intersect(e.screen_rect, {0, 0, static_cast<float>(Application::screen_width()), height});
      // The mask holds one bit per layer: layer 5 is tested with 1 << 5, which is 32.
      e.visible = on_screen.width > 0 && on_screen.height > 0 && t->color.a > 0 &&
                  (cam->culling_mask & (1u << t->object().layer())) != 0;
      s.elements_.push_back(std::move(e));
    }
    // In reading order within a path: a row of texts side by side reads left to right.
    std::stable_sort(s.elements_.begin() + static_cast<std::ptrdiff_t>(first), s.elements_.end(),
                     [](const UiElement& a, const UiElement& b) {
                       // Texts equal in path and x keep the order in which they were collected, as
                       // the sort is stable.
                       return a.path != b.path ? a.path < b.path : a.rect.x < b.rect.x;
                     });
  }
  return s;
}

UiSnapshot::Found UiSnapshot::find(std::string_view query) const {
  Found found;
  // The slash is only a marker and is removed, because stored paths do not start with one.
  bool whole_path = !query.empty() && query.front() == '/';
  if (whole_path) query.remove_prefix(1);
  if (query.empty()) {
    found.error = "an element needs a name";
    return found;
  }
  // The slash in front ties the match to a segment border: "Year" finds "Window/Year" but not
  // "Window/LeapYear".
  std::string tail = "/" + std::string(query);
  std::vector<const UiElement*> matches;
  for (const UiElement& e : elements_)
    if (e.path == query || (!whole_path && e.path.ends_with(tail))) matches.push_back(&e);
  // Siblings may share a name, so even a whole path can match more than once and end in the error
  // below.
  if (matches.size() == 1) {
    found.element = matches.front();
    return found;
  }
  std::string quoted = "\"" + std::string(whole_path ? "/" : "") + std::string(query) + "\"";
  if (matches.empty()) {
    found.error = "no element of the interface is named " + quoted;
    return found;
  }
  // Keeps the message short: 11 matches list 8 paths and then "and 3 more".
  constexpr size_t kShown = 8;
  found.error = quoted + " matches " + std::to_string(matches.size()) + " elements: ";
  for (size_t i = 0; i < matches.size() && i < kShown; ++i)
    found.error += (i ? ", " : "") + matches[i]->path;
  if (matches.size() > kShown)
    found.error += " and " + std::to_string(matches.size() - kShown) + " more";
  found.error += "; give more of its path";
  return found;
}

std::string UiSnapshot::json() const {
  using Json = nlohmann::ordered_json;
  std::string out = "[";
  for (size_t i = 0; i < elements_.size(); ++i) {
    const UiElement& e = elements_[i];
    Json j;
    j["path"] = e.path;
    j["kind"] = e.kind;
    // An unset optional writes no key, so an empty text and no text at all look different in the
    // JSON.
    if (e.text) j["text"] = *e.text;
    if (e.on) j["on"] = *e.on;
    if (e.focused) j["focused"] = *e.focused;
    if (e.value) j["value"] = *e.value;
    j["rect"] = {{"x", hundredths(e.rect.x)},
                 {"y", hundredths(e.rect.y)},
                 {"w", hundredths(e.rect.width)},
                 {"h", hundredths(e.rect.height)}};
    j["visible"] = e.visible;
    j["interactable"] = e.interactable;
    // Names and texts come from scenes and users; a broken byte is shown replaced, not fatal.
    out += (i ? ",\n  " : "\n  ") + j.dump(-1, ' ', false, Json::error_handler_t::replace);
  }
  // An empty snapshot prints as "[]" on one line; otherwise the closing bracket gets its own.
  out += elements_.empty() ? "]\n" : "\n]\n";
  return out;
}

}  // namespace qv::engine
