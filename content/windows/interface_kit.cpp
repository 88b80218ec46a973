/*
 * Builds canvas widgets by nesting small steps: an object is created under its parent, given a
 * rect, then a background, then its control and label. place() sets up a new rect and place_at()
 * sets up or moves one; row() and label() build on the first, and the larger widgets on those.
 * Distances given as `top` count downwards while the canvas y axis points up, so they are negated
 * on the way in. Controls take their background image as target graphic, so the fill has to come
 * before that assignment.
 */
#include "content/windows/interface_kit.h"

#include <algorithm>

#include "engine/ui/mask.h"
#include "ui/text/arabic_text.h"
#include "ui/text/ui_text_sink.h"
#include "ui/uibg_capture.h"

namespace qv::content::kit {

using namespace qv::engine;

// Adds a rect transform every time, so it is for objects that have none yet. Where the anchors are
// apart, `size` is added to the span between them, which is why stretched widgets pass negative
// widths.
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

Object* panel(Object* parent, const std::string& name, Vec2 size) {
  Object* o = Object::create(name, parent);
  place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
  fill(o, kWindow);
  return o;
}

Object* row(const std::string& name, Object* parent, float top, float height) {
  Object* o = Object::create(name, parent);
  // Hung from its top edge, so height grows downwards: top 170 and height 240 cover 170 to 410
  // below the parent's top. In a 900 wide panel the row is 840 wide.
  place(o, {0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {-60, height});
  return o;
}

Image* fill(Object* o, Color c) {
  auto* img = o->add_component<Image>();
  img->colour = c;
  return img;
}

// The text gets an object of its own, so `parent` can carry an image and a control.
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

InputField* input_field(Object* parent, const std::string& name, float top, const std::string& hint,
                        InputField::ContentType type, TextAnchor alignment) {
  Object* o = row(name, parent, top, 90);
  fill(o, kField);
  auto* field = o->add_component<InputField>();
  field->content_type = type;
  field->target_graphic = o->get_component<Image>();
  // Hint and typed text are two labels with the same rect, size and alignment, so the entry
  // appears just where the hint stood.
  field->placeholder = label(o, "Placeholder", hint, 36, alignment, kDim);
  field->text_component = label(o, "Text", "", 36, alignment, kInk);
  return field;
}

ToggleRow toggle_row(Object* parent, const std::string& name, float top,
                     const std::vector<std::string>& labels, int on) {
  Object* strip = row(name, parent, top, 100);
  ToggleRow out;
  out.group = strip->add_component<ToggleGroup>();
  const float n = static_cast<float>(labels.size());
  for (size_t i = 0; i < labels.size(); ++i) {
    Object* t = Object::create(labels[i], strip);
    // Each toggle takes an equal share less 16 units: two labels in an 840 wide strip give shares
    // of 420 and toggles of 404. With no labels the loop does not run, so `n` is never divided by.
    place(t, {i / n, 0}, {(i + 1) / n, 1}, {0.5f, 0.5f}, {0, 0}, {-16, 0});
    fill(t, kField);
    Object* check = Object::create("Checkmark", t);
    // A strip 8 units high along the toggle's bottom edge, so the mark underlines the label.
    place(check, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 8});
    auto* toggle = t->add_component<Toggle>();
    toggle->group = out.group;
    toggle->target_graphic = t->get_component<Image>();
    toggle->graphic = fill(check, kAccent);
    label(t, "Label", labels[i], 36, TextAnchor::MiddleCenter, kInk);
    // Set quietly, so building the row calls no listeners. An `on` that matches no index, such as
    // -1, leaves all of them off.
    toggle->set_is_on_without_notify(static_cast<int>(i) == on);
    out.toggles.push_back(toggle);
  }
  return out;
}

ScrollRect* scroll_list(Object* parent, const std::string& name, float top, float height) {
  Object* view = row(name, parent, top, height);
  fill(view, kField);
  view->add_component<Mask>();
  auto* scroll = view->add_component<ScrollRect>();
  Object* content = Object::create("Content", view);
  // Starts with no height and is pinned by its top, so list_row can lengthen it downwards without
  // moving the rows already there.
  scroll->content = place(content, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  return scroll;
}

Button* list_row(ScrollRect* list, const std::string& name, int index, const std::string& text,
                 float height) {
  RectTransform* content = list->content;
  Object* r = Object::create(name, &content->object());
  // Leaves 6 units free above and below: with height 100, row 2 covers 206 to 294.
  place(r, {0, 1}, {1, 1}, {0.5f, 1}, {0, -height * index - 6}, {-24, height - 12});
  fill(r, index % 2 ? kWindow : kRowAlternate);
  auto* button = r->add_component<Button>();
  button->target_graphic = r->get_component<Image>();
  label(r, "Label", text, 34, TextAnchor::MiddleLeft, kInk);
  // Keeps the larger height, so rows may be added in any order: row 2 at height 100 needs 300, and
  // adding row 0 afterwards does not shrink it.
  content->size_delta.y = std::max(content->size_delta.y, height * (index + 1));
  return button;
}

Button* icon_button(Object* parent, const std::string& name, const std::string& glyph,
                    Vec2 position, float size) {
  Object* o = Object::create(name, parent);
  // `position` counts left and down from the corner, hence both signs: {60, 60} puts the centre at
  // {-60, -60}.
  place(o, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-position.x, -position.y}, {size, size});
  auto* button = o->add_component<Button>();
  button->target_graphic = fill(o, kField);
  label(o, "Glyph", glyph, size * 0.5f, TextAnchor::MiddleCenter, kAccent);
  return button;
}

// Reuses an existing rect, so it can also move a widget that place() or row() has laid out. Both
// anchors fall on one point, which makes `size` the full size and drops any earlier stretching.
RectTransform* place_at(Object* o, float x, float top, Vec2 size) {
  auto* r = o->get_component<RectTransform>();
  if (!r) r = o->add_component<RectTransform>();
  r->anchor_min = r->anchor_max = {0.5f, 1};
  r->pivot = {0.5f, 1};
  r->anchored_position = {x, -top};
  r->size_delta = size;
  return r;
}

Text* bilingual_label(Object* parent, const std::string& name, const std::string& english,
                      const std::string& arabic, float size, TextAnchor alignment, Color c) {
  Text* t = label(parent, name, english, size, alignment, c);
  t->object().add_component<UiTextSink>();
  auto* a = t->object().add_component<ArabicText>();
  a->text = arabic;
  // Text in the middle has no side to change, so only the other alignments ask for it.
  a->Align = alignment != TextAnchor::MiddleCenter;
  a->set_enabled(false);
  return t;
}

Button* text_button(Object* parent, const std::string& name, float x, float top, Vec2 size,
                    const std::string& english, const std::string& arabic) {
  Object* o = Object::create(name, parent);
  place_at(o, x, top, size);
  auto* b = o->add_component<Button>();
  b->target_graphic = fill(o, kField);
  bilingual_label(o, "Label", english, arabic, 40, TextAnchor::MiddleCenter, kAccent);
  return b;
}

WindowTemplate window_template(Object* holder, const std::string& name, Vec2 size) {
  WindowTemplate w;
  w.root = Object::create(name, holder);
  w.root->add_component<RectTransform>()->stretch_to_parent();
  // Done before the background is added, so that its capture does not start on the template
  // itself.
  w.root->set_active(false);
  // Made before the panel, to keep the child order the header promises.
  Object* bg = Object::create("UI BG", w.root);
  bg->add_component<RectTransform>()->stretch_to_parent();
  fill(bg, Color::rgba(4, 6, 12, 150));
  // Frosted: the map behind the window, blurred, once the window shows.
  bg->add_component<UIBG_Capture>();
  w.panel = panel(w.root, "Panel", size);
  return w;
}

}  // namespace qv::content::kit
