// The interface kit: the few building blocks every window and panel is made of, so that the
// builders in content/windows/ read as a list of what the window holds. Each makes its objects
// under a parent, names them as the window's code and the harness find them, and returns the
// widget the window's controller gets as a field.
//
// Sizes are canvas units (the canvas scales a 1080 × 1920 reference to the screen); `top` counts
// down from the parent's top edge.
//
//   Object* window = kit::panel(canvas, "Window", {900, 1500});
//   kit::label(kit::row("Title", window, 30, 110), "Label", "Sample window", 60,
//              TextAnchor::MiddleCenter, kit::kAccent);
//   InputField* year = kit::input_field(window, "Year", 170, "Year",
//                                       InputField::ContentType::IntegerNumber);
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/color.h"
#include "engine/render/text_anchor.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"

namespace qv::content::kit {

// The windows' palette.
inline constexpr engine::Color kWindow = engine::Color::rgba(28, 36, 58);
inline constexpr engine::Color kRowAlternate = engine::Color::rgba(40, 50, 78);
inline constexpr engine::Color kField = engine::Color::rgba(14, 19, 33);
inline constexpr engine::Color kAccent = engine::Color::rgba(255, 176, 32);
inline constexpr engine::Color kInk = engine::Color::rgba(232, 236, 245);
inline constexpr engine::Color kDim = engine::Color::rgba(130, 140, 160);

// Gives `o` a rect transform with these anchors, pivot, position and size.
engine::RectTransform* place(engine::Object* o, engine::Vec2 anchor_min, engine::Vec2 anchor_max,
                             engine::Vec2 pivot, engine::Vec2 position, engine::Vec2 size);
// A window-coloured panel of `size`, centred in `parent`.
engine::Object* panel(engine::Object* parent, const std::string& name, engine::Vec2 size);
// A full-width strip of `parent` (30 units in from either side), `top` below its top edge.
engine::Object* row(const std::string& name, engine::Object* parent, float top, float height);
// A flat background of colour `c` on `o`.
engine::Image* fill(engine::Object* o, engine::Color c);
// A text filling `parent` (12 units in from either side).
engine::Text* label(engine::Object* parent, const std::string& name, const std::string& text,
                    float size, engine::TextAnchor alignment, engine::Color c);
// A one-line entry row with a placeholder `hint`.
engine::InputField* input_field(engine::Object* parent, const std::string& name, float top,
                                const std::string& hint, engine::InputField::ContentType type,
                                engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft);

// A row of toggles side by side in one group, named after their labels; `on` is switched on.
struct ToggleRow {
  engine::ToggleGroup* group = nullptr;
  std::vector<engine::Toggle*> toggles;
};
ToggleRow toggle_row(engine::Object* parent, const std::string& name, float top,
                     const std::vector<std::string>& labels, int on);

// A clipped scroll view `height` high; rows go under its "Content".
engine::ScrollRect* scroll_list(engine::Object* parent, const std::string& name, float top,
                                float height);
// Row `index` of a scroll list: a button with a label, `height` high, rows alternating colour.
// The list's content grows to hold it.
engine::Button* list_row(engine::ScrollRect* list, const std::string& name, int index,
                         const std::string& text, float height = 100);
// A square button of `size` with a glyph, its centre at `position` from the parent's top right.
engine::Button* icon_button(engine::Object* parent, const std::string& name,
                            const std::string& glyph, engine::Vec2 position, float size);

// Dialog windows: the parts the queue's windows share.
//
// Places `o` by its top centre, `x` right of the parent's centre line and `top` below its top
// edge. Mirrored for the Arabic layout by negating x, which is why the centre line is its anchor.
engine::RectTransform* place_at(engine::Object* o, float x, float top, engine::Vec2 size);
// A label that shows `arabic` in the Arabic layout: its ArabicText is switched on when the window
// queue shows a copy of the window there.
engine::Text* bilingual_label(engine::Object* parent, const std::string& name,
                              const std::string& english, const std::string& arabic, float size,
                              engine::TextAnchor alignment, engine::Color c);
// A button with a bilingual label, placed as place_at does.
engine::Button* text_button(engine::Object* parent, const std::string& name, float x, float top,
                            engine::Vec2 size, const std::string& english,
                            const std::string& arabic);
// A window template under `holder`, inactive: a full-screen object whose first child is its
// dimmed background ("UI BG", which also takes every touch meant for the map) and whose second is
// a window-coloured panel ("Panel") of `size` in the middle of the screen.
struct WindowTemplate {
  engine::Object* root = nullptr;
  engine::Object* panel = nullptr;
};
WindowTemplate window_template(engine::Object* holder, const std::string& name, engine::Vec2 size);

}  // namespace qv::content::kit
