// A canvas: the root of a screen-space interface, drawn over the world.
//
// Its rectangle covers the screen; its scale factor turns canvas units into pixels. With
// scale_with_screen the factor follows the screen size against the reference resolution, blending
// the width and height ratios by match_width_or_height (0 = width, 1 = height) on a log scale;
// otherwise it is constant_scale. Canvases draw in sort_order, then creation order; later on top.
//
//   auto* canvas = root->add_component<Canvas>();
//   root->add_component<RectTransform>();
//   canvas->reference_resolution = {1080, 1920};
//   UiDrawList list; canvas->collect(list);
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/vec.h"

namespace qv::engine {

class Graphic;
class Object;
struct UiContext;
struct UiDrawList;

class Canvas : public Cloneable<Canvas> {
 public:
  Vec2 reference_resolution{1080, 1920};
  float match_width_or_height = 0.5f;
  bool scale_with_screen = true;
  float constant_scale = 1;
  int sort_order = 0;

  float scale_factor() const;
  // The canvas's size in canvas units.
  Vec2 size() const;

  // The enabled canvases in drawing order.
  static std::vector<Canvas*> all();
  // Calls `fn` for every enabled element in drawing order, with what the groups and masks above
  // it make of it.
  using Visitor = std::function<void(const Graphic&, const UiContext&)>;
  void visit(const Visitor& fn) const;
  // The same walk by object: `fn` sees every active object of the canvas (this one first), in
  // drawing order, with the context its graphics are drawn in.
  using ObjectVisitor = std::function<void(const Object&, const UiContext&)>;
  void visit_objects(const ObjectVisitor& fn) const;
  // Appends what this canvas shows, in drawing order.
  void collect(UiDrawList& list) const;

 protected:
  void on_enable() override;
  void on_disable() override;
};

}  // namespace qv::engine
