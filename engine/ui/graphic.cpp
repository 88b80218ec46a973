/*
 * Fills in what graphics share in a draw item: screen corners, tinted colour and clip.
 */
#include "engine/ui/graphic.h"

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace qv::engine {

RectTransform* Graphic::rect_transform() const {
  return object().get_component<RectTransform>();
}

UiDrawItem Graphic::base_item(const UiContext& context) const {
  UiDrawItem item;
  if (RectTransform* r = rect_transform()) item.corners = r->screen_corners();
  item.colour = colour * tint;
  // A colour alpha of 0.8 under a group alpha of 0.5 draws at 0.4.
  item.colour.a *= context.alpha;
  item.clipped = context.clipped;
  item.clip = context.clip;
  return item;
}

}  // namespace qv::engine
