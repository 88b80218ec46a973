/*
 * Tracks enabled canvases and walks their object trees, passing alpha, interactability and
 * clipping down from parent to child. collect() builds on visit(), and visit() on visit_objects(),
 * so drawing and other visitors see the same order and context.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"

namespace qv::engine {
namespace {

// Non-owning pointers, added in on_enable() and erased in on_disable(); all() dereferences them,
// so the two must stay paired.
std::vector<Canvas*>& registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

Rect intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x_max(), b.x_max()), y1 = std::min(a.y_max(), b.y_max());
  // Rectangles that do not overlap give a zero size, never a negative one.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The context is passed by value, so changes reach descendants but not siblings. A group applies
// to its own object, being handled before the visit; a mask is handled after it and clips only the
// children, within any outer clip.
void walk(const Object& o, UiContext context, const Canvas::ObjectVisitor& fn) {
  if (!o.active_self()) return;
  if (auto* group = o.get_component<CanvasGroup>(); group && group->is_active_and_enabled()) {
    context.alpha *= group->alpha;
    context.interactable = context.interactable && group->interactable;
    context.blocks_raycasts = context.blocks_raycasts && group->blocks_raycasts;
  }
  fn(o, context);
  if (auto* mask = o.get_component<Mask>(); mask && mask->is_active_and_enabled()) {
    if (auto* r = o.get_component<RectTransform>()) {
      Rect own = r->screen_rect();
      context.clip = context.clipped ? intersect(context.clip, own) : own;
      context.clipped = true;
    }
  }
  for (Transform* child : o.transform().children())
    walk(child->object(), context, fn);
}

}  // namespace

float Canvas::scale_factor() const {
  if (!scale_with_screen) return constant_scale;
  float w = static_cast<float>(Application::screen_width());
  float h = static_cast<float>(Application::screen_height());
  if (reference_resolution.x <= 0 || reference_resolution.y <= 0 || w <= 0 || h <= 0) return 1;
  // Blending logarithms makes opposite ratios cancel: width ×2 and height ×0.5 at match 0.5 give 1
  // and -1, so a scale of 1.
  float log_w = std::log2(w / reference_resolution.x);
  float log_h = std::log2(h / reference_resolution.y);
  return std::exp2(log_w + (log_h - log_w) * match_width_or_height);
}

Vec2 Canvas::size() const {
  float s = scale_factor();
  return {static_cast<float>(Application::screen_width()) / s,
          static_cast<float>(Application::screen_height()) / s};
}

std::vector<Canvas*> Canvas::all() {
  std::vector<Canvas*> out;
  for (Canvas* c : registry())
    if (c->object().active_in_hierarchy()) out.push_back(c);
  // Stable, so canvases with equal sort_order keep the order in which they were enabled.
  std::stable_sort(out.begin(), out.end(),
                   [](Canvas* a, Canvas* b) { return a->sort_order < b->sort_order; });
  return out;
}

void Canvas::visit(const Visitor& fn) const {
  visit_objects([&](const Object& o, const UiContext& context) {
    for (auto& c : o.components())
      if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->is_active_and_enabled())
        fn(*g, context);
  });
}

void Canvas::visit_objects(const ObjectVisitor& fn) const {
  walk(object(), UiContext{}, fn);
}

void Canvas::collect(UiDrawList& list) const {
  visit([&](const Graphic& g, const UiContext& context) {
    // Fully transparent graphics are skipped only here; visit() still reports them.
    if (context.alpha > 0) g.populate(list, context);
  });
}

void Canvas::on_enable() {
  registry().push_back(this);
}

void Canvas::on_disable() {
  std::erase(registry(), this);
}

}  // namespace qv::engine
