// The drawable elements of an interface (images, texts): a colour, a tint that selectables set, and
// whether the pointer can hit them.
#pragma once

#include "engine/core/component.h"
#include "engine/render/color.h"
#include "engine/ui/ui_draw_list.h"

namespace qv::engine {

class RectTransform;

// What the canvas groups and masks above an element make of it.
struct UiContext {
  float alpha = 1;
  bool interactable = true;
  bool blocks_raycasts = true;
  bool clipped = false;
  Rect clip{};
};

class Graphic : public Component {
 public:
  Color colour = Color::white();
  // Multiplied into the colour when drawn; the selectables' colour transitions set it.
  Color tint = Color::white();
  bool raycast_target = true;

  RectTransform* rect_transform() const;
  // Appends the element's draw items for the given context.
  virtual void populate(UiDrawList& list, const UiContext& context) const = 0;

 protected:
  UiDrawItem base_item(const UiContext& context) const;
};

}  // namespace qv::engine
