/*
 * Assembles the sample window from top to bottom with the interface kit, then adds a SampleWindow
 * controller and gives it the widgets it works with as pointers. The controller comes last because
 * its fields point at objects made before it.
 */
#include "content/windows/sample_window.h"

#include "content/windows/interface_kit.h"
#include "ui/sample_window.h"

namespace qv::content {

using namespace qv::engine;

Object* build_sample_window(Object* canvas) {
  Object* window = kit::panel(canvas, "Window", {900, 1500});
  kit::label(kit::row("Title", window, 30, 110), "Label", "Sample window", 60,
             TextAnchor::MiddleCenter, kit::kAccent);
  Button* clear = kit::icon_button(window, "Clear", "\u2715", {75, 85}, 90);

  InputField* year = kit::input_field(window, "Year", 170, "Year (digits only)",
                                      InputField::ContentType::IntegerNumber);
  kit::input_field(window, "Title input", 290, "\uFE94\uFEE8\uFEB3",  // "سنة" shaped, visual order
                   InputField::ContentType::Standard, TextAnchor::MiddleRight);
  kit::ToggleRow bodies = kit::toggle_row(window, "Toggles", 410, {"Sun", "Moon", "Planets"}, 1);
  Text* status = kit::label(kit::row("Status", window, 520, 60), "Label", "", 30,
                            TextAnchor::MiddleLeft, kit::kDim);

  // The list starts at 590 and is 880 high, so it ends at 1470 and leaves 30 of the 1500 high
  // panel below it.
  ScrollRect* list = kit::scroll_list(window, "Scroll View", 590, 880);
  Object* row_template = &kit::list_row(list, "Row Template", 0, "")->object();
  // Inactive, so the pattern row itself does not show in the list; the controller receives it as
  // RowTemplate.
  row_template->set_active(false);

  auto* controller = window->add_component<SampleWindow>();
  controller->Year = year;
  controller->Bodies = bodies.toggles;
  controller->List = list;
  controller->RowTemplate = row_template;
  controller->RowPitch = 100;
  controller->Status = status;
  controller->Clear = clear;
  return window;
}

}  // namespace qv::content
