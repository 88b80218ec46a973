/*
 * Adds one quad to the draw list, completing the shared base item with the sprite settings.
 */
#include "engine/ui/image.h"

namespace qv::engine {

void Image::populate(UiDrawList& list, const UiContext& context) const {
  UiDrawItem item = base_item(context);
  item.kind = UiDrawItem::Kind::Quad;
  item.sprite = sprite;
  item.preserve_aspect = preserve_aspect;
  list.items.push_back(std::move(item));
}

}  // namespace qv::engine
