#include "content/windows/two_input_window.h"

#include "content/windows/interface_kit.h"
#include "moon_events/two_input_dialogue.h"

namespace qv::content {

using namespace qv::engine;

namespace {

constexpr float kWidth = 900, kHeight = 820;

// An input with its shaped Arabic display as a third child, hidden until the Arabic form shows it.
InputField* two_input_field(Object* panel, const std::string& name, const std::string& shaped,
                            float top) {
  InputField* field = kit::input_field(panel, name, top, "", InputField::ContentType::Standard);
  field->object().get_component<RectTransform>()->size_delta.y = 110;
  Text* ar = kit::label(&field->object(), shaped, "", 36, TextAnchor::MiddleRight, kit::kInk);
  ar->raycast_target = false;
  ar->object().set_active(false);
  return field;
}

}  // namespace

Object* build_two_input_window(Object* holder) {
  kit::WindowTemplate w = kit::window_template(holder, "Two Input", {kWidth, kHeight});
  Object* panel = w.panel;
  panel->set_name("container");
  kit::bilingual_label(kit::row("Heading", panel, 30, 110), "Title", "", "", 54,
                       TextAnchor::MiddleCenter, kit::kAccent);
  Button* close =
      kit::text_button(panel, "CloseBtn", kWidth / 2 - 75, 35, {90, 90}, "\u2715", "\u2715");
  close->object().set_tag("FlipUI");
  kit::label(kit::row("Date Line", panel, 150, 80), "Date", "", 36, TextAnchor::MiddleCenter,
             kit::kDim);
  two_input_field(panel, "Title input", "ar title", 260);
  two_input_field(panel, "Text input", "ar text", 410);

  // The caption is written by the dialog in either language: a plain text, no Arabic component.
  Object* add = Object::create("Add", panel);
  kit::place_at(add, 0, 610, {420, 130});
  auto* button = add->add_component<Button>();
  button->target_graphic = kit::fill(add, kit::kField);
  kit::label(add, "Label", "", 44, TextAnchor::MiddleCenter, kit::kAccent);

  w.root->add_component<TwoInputDialogue>();
  TwoInputDialogue::Template = w.root;
  return w.root;
}

}  // namespace qv::content
