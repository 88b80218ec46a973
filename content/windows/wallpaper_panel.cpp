#include "content/windows/wallpaper_panel.h"

#include <string>

#include "content/windows/interface_kit.h"
#include "engine/ui/slider.h"

namespace qv::content {

using namespace qv::engine;

namespace {

constexpr Vec2 kDialogSize{1000, 860};
constexpr float kRowTop = 250;
constexpr float kRowHeight = 150;

// Row `index` of the sliders: the caption on the left, the slider (named "<word> slider") on
// the right with its track, fill and handle.
void slider_row(Object* dialog, const std::string& word, int index, float min, float max) {
  Object* row = kit::row(word + " Row", dialog, kRowTop + index * kRowHeight, kRowHeight);
  Object* caption = Object::create(word + " Label", row);
  kit::place(caption, {0, 0}, {0.3f, 1}, {0, 0.5f}, {0, 0}, {0, 0});
  kit::label(caption, word + " Caption", word, 44, TextAnchor::MiddleLeft, kit::kInk);

  Object* track = Object::create(word + " slider", row);
  kit::place(track, {0.32f, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-30, 0}, {-60, 24});
  kit::fill(track, kit::kField);
  auto* slider = track->add_component<Slider>();
  slider->min_value = min;
  slider->max_value = max;
  Object* fill = Object::create(word + " slider Fill", track);
  slider->fill_rect = kit::place(fill, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
  kit::fill(fill, kit::kAccent);
  Object* handle = Object::create(word + " slider Handle", track);
  slider->handle_rect = kit::place(handle, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 64});
  slider->target_graphic = kit::fill(handle, kit::kInk);
}

}  // namespace

Object* build_wallpaper_panel(Object* holder) {
  Object* panel = Object::create("Set Wallpaper Panel", holder);
  panel->add_component<RectTransform>()->stretch_to_parent();
  panel->set_active(false);

  // Child 0: the dialog, along the bottom of the screen so the map shows above it.
  Object* dialog = Object::create("Setting Dialog", panel);
  kit::place(dialog, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 60}, kDialogSize);
  kit::fill(dialog, Color{kit::kWindow.r, kit::kWindow.g, kit::kWindow.b, 0.86f});
  // Its children 0 to 3: the title, the close button, the hint, a rule under them.
  kit::label(kit::row("Title", dialog, 30, 90), "Title Text", "Wallpaper framing", 54,
             TextAnchor::MiddleCenter, kit::kAccent);
  kit::icon_button(dialog, "Close", "X", {70, 75}, 100);
  kit::label(kit::row("Hint", dialog, 120, 70), "Hint Text", "Drag a slider: the map follows", 36,
             TextAnchor::MiddleCenter, kit::kDim);
  kit::fill(kit::row("Rule", dialog, 215, 4), kit::kDim);
  // Children 4 to 7: the sliders.
  slider_row(dialog, "Zoom", 0, 0, 1);
  slider_row(dialog, "Vertical", 1, -3, 3);
  slider_row(dialog, "Horizontal", 2, -3, 3);
  slider_row(dialog, "Rotation", 3, -180, 180);

  // Child 1: the preview's caption along the top.
  Object* caption = Object::create("Preview Caption", panel);
  kit::place(caption, {0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {0, 90});
  kit::label(caption, "Preview Caption Text", "Wallpaper preview", 44, TextAnchor::MiddleCenter,
             kit::kInk);

  // Child 2: the button that opens the dialog again, hidden while the dialog shows.
  Object* open = Object::create("Setting Button", panel);
  kit::place(open, {1, 0}, {1, 0}, {1, 0}, {-60, 60}, {300, 110});
  auto* button = open->add_component<Button>();
  button->target_graphic = kit::fill(open, kit::kWindow);
  kit::label(open, "Setting Button Text", "Framing", 44, TextAnchor::MiddleCenter, kit::kAccent);
  open->set_active(false);
  return panel;
}

}  // namespace qv::content
