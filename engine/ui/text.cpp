/*
 * Copies a text element's settings into one draw item, with the font size turned from canvas units
 * into pixels.
 */
#include "engine/ui/text.h"

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace qv::engine {

void Text::populate(UiDrawList& list, const UiContext& context) const {
  // An empty text with a caret is still drawn, so the caret shows.
  if (text.empty() && caret < 0) return;
  UiDrawItem item = base_item(context);
  item.kind = UiDrawItem::Kind::Text;
  item.text = text;
  item.font = font;
  RectTransform* r = rect_transform();
  Canvas* c = r ? r->canvas() : nullptr;
  float scale = c ? c->scale_factor() : 1.0f;
  // Size 40 with canvas scale 2 and object scale 0.5 stays 40 pixels.
  if (r) scale *= r->transform().lossy_scale().y;
  item.font_size = font_size * scale;
  item.alignment = alignment;
  item.wrap = wrap;
  item.line_spacing = line_spacing;
  item.caret = caret;
  list.items.push_back(std::move(item));
}

}  // namespace qv::engine
