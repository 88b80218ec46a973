/*
 * Builds the time picker's template: a panel with title, close button, result line and "Go", and
 * over it six rows, each with an integer field between two step buttons. The rows come from one
 * table, and every button made on the way is collected in a list of actions. That list goes to the
 * WindowDialog component on the root at the very end, when it is complete.
 */
#include "content/windows/time_picker_window.h"

#include <string>

#include "content/windows/interface_kit.h"
#include "ui/window_dialog.h"

namespace qv::content {

using namespace qv::engine;

namespace {

constexpr const char* kFlipTag = "FlipUI";
constexpr float kWidth = 900, kHeight = 1180;
constexpr float kRowHeight = 120;

// One row of the picker: the name of its input field, the argument its step buttons pass on, and
// the caption in both languages.
struct Unit {
  const char* field;
  const char* step;
  const char* english;
  const char* arabic;
};
// The position in the table is the row's place from the top. The loop that builds the rows and the
// heights below them count six entries, so a new unit has to be added there too.
constexpr Unit kUnits[] = {{"years", "y", "Year", "السنة"},    {"Months", "m", "Month", "الشهر"},
                           {"Days", "d", "Day", "اليوم"},      {"hour", "h", "Hour", "الساعة"},
                           {"Min", "mn", "Minute", "الدقيقة"}, {"sec", "s", "Second", "الثانية"}};

}  // namespace

Object* build_time_picker_window(Object* holder) {
  kit::WindowTemplate w = kit::window_template(holder, "Time Picker", {kWidth, kHeight});
  Object* panel = w.panel;
  kit::bilingual_label(kit::row("Title", panel, 30, 100), "Label", "Go to a moment",
                       "الانتقال إلى لحظة", 56, TextAnchor::MiddleCenter, kit::kAccent);
  Button* close =
      kit::text_button(panel, "Close", kWidth / 2 - 75, 35, {90, 90}, "\u2715", "\u2715");
  close->object().set_tag(kFlipTag);
  std::vector<WindowDialog::Action> actions = {{close, "ESC", ""}};

  // The fields, over the panel's middle (the window is the screen, the panel sits in its centre).
  // Shown in the template, so the Arabic layout mirrors them with the rest when a copy shows.
  Object* fields = Object::create("Fields", w.root);
  // The panel's top edge is 1180 / 2 = 590 above the centre, so 590 - 150 = 440 puts the first row
  // 150 below that edge, just under the title, which ends at 130. Six rows of 120 then reach down
  // to 870.
  kit::place(fields, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, kHeight / 2 - 150},
             {kWidth - 60, kRowHeight * 6});
  for (int i = 0; i < 6; ++i) {
    const Unit& u = kUnits[i];
    Object* row =
        kit::row(std::string(u.english) + " row", fields, kRowHeight * i, kRowHeight - 16);
    // The caption and the stepper swap sides in the Arabic layout; the step buttons keep theirs.
    Object* caption = Object::create("Caption", row);
    kit::place(caption, {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {-235, 0}, {300, 0});
    caption->set_tag(kFlipTag);
    kit::bilingual_label(caption, "Label", u.english, u.arabic, 38, TextAnchor::MiddleLeft,
                         kit::kDim);
    // The step buttons lie either side of the stepper's origin: left steps back, right forward.
    Object* stepper = Object::create("Stepper", row);
    // Without a size of its own the stepper is a single point, and its children's offsets count
    // from there. With the tag on the stepper, the group moves as one and minus stays left of
    // plus.
    kit::place(stepper, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {160, 0}, {0, 0});
    stepper->set_tag(kFlipTag);
    Button* minus = kit::text_button(stepper, "Minus", -165, -48, {96, 96}, "\u2212", "\u2212");
    Button* plus = kit::text_button(stepper, "Plus", 165, -48, {96, 96}, "+", "+");
    // Anchors both buttons to the stepper's middle and drops their vertical offset, so they line
    // up with the field. The horizontal offsets stay: minus ends at -165 + 48 = -117 and the field
    // begins at -105, which leaves 12 between them.
    for (Button* b : {minus, plus}) {
      auto* r = b->object().get_component<RectTransform>();
      r->anchor_min = r->anchor_max = r->pivot = {0.5f, 0.5f};
      r->anchored_position.y = 0;
    }
    Object* field_object = Object::create(u.field, stepper);
    kit::place(field_object, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {210, 96});
    kit::fill(field_object, kit::kField);
    auto* field = field_object->add_component<InputField>();
    field->content_type = InputField::ContentType::IntegerNumber;
    // Looks up the image that the fill above has added, so the fill has to come first.
    field->target_graphic = field_object->get_component<Image>();
    field->text_component =
        kit::label(field_object, "Text", "", 40, TextAnchor::MiddleCenter, kit::kInk);
    // Both buttons pass the same action and unit, for example "m" in the month row. Only the side
    // of the origin they lie on tells back from forward, so their offsets must keep their signs.
    actions.push_back({minus, "LeachButton", u.step});
    actions.push_back({plus, "LeachButton", u.step});
  }

  kit::label(kit::row("Result", panel, 150 + kRowHeight * 6 + 20, 90), "result date", "", 44,
             TextAnchor::MiddleCenter, kit::kInk);
  // The rows end at 870, the result line takes 890 to 980, and this button 1010 to 1130 of the
  // panel's 1180.
  Button* go =
      kit::text_button(panel, "Go", 0, 150 + kRowHeight * 6 + 140, {420, 120}, "Go", "انتقال");
  actions.push_back({go, "GoButton", ""});

  // By now the list holds 14 entries: close, two for each of the six rows, and "Go". A button
  // added after this line would have no action.
  w.root->add_component<WindowDialog>()->Actions = actions;
  return w.root;
}

}  // namespace qv::content
