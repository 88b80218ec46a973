/*
 * Lays out the rise and set window in code: a row of seven body toggles with their show buttons,
 * six readouts stacked below, and two buttons at the foot. The buttons are collected with the
 * names of their operations while the widgets are made, and the list goes to one WindowDialog on
 * the root at the end. The readouts are not handed over; they are found by their object names, so
 * those names are part of the contract with the dialog.
 */
#include "content/windows/rise_set_window.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/windows/interface_kit.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "ui/text/arabic_text.h"
#include "ui/text/ui_text_sink.h"
#include "ui/window_dialog.h"

namespace qv::content {

using namespace qv::engine;

namespace {

constexpr const char* kFlipTag = "FlipUI";
constexpr float kWidth = 960, kHeight = 1270;

// The show buttons' two icons: a filled disc while the body is on the map, a ring while it is
// hidden. Made once and kept for the process, as the buttons only point at them.
std::shared_ptr<Sprite> icon(bool filled) {
  // Distances run from the picture's middle (24, 24) to each pixel's centre, hence the half. Ink
  // reaches radius 20, and the ring leaves out what is nearer than 15: pixel (24, 24) lies about
  // 0.7 from the middle, so the disc inks it and the ring does not.
  constexpr int n = 48;
  auto tex = std::make_shared<Texture2D>(n, n, TextureFormat::Rgba32, false);
  const Color32 ink = filled ? Color32{255, 176, 32, 255} : Color32{150, 160, 180, 255};
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float dx = x + 0.5f - n / 2.0f, dy = y + 0.5f - n / 2.0f;
      const float r = std::sqrt(dx * dx + dy * dy);
      if (r <= 20 && (filled || r >= 15)) tex->set_pixel32(x, y, ink);
    }
  tex->apply(false);
  return Sprite::create(tex);
}

// The static shared pointer is filled on the first call and keeps the sprite alive, so the raw
// pointer given to the buttons stays valid.
const Sprite* shown_icon() {
  static const std::shared_ptr<Sprite> s = icon(true);
  return s.get();
}
const Sprite* hidden_icon() {
  static const std::shared_ptr<Sprite> s = icon(false);
  return s.get();
}

// One of the window's readouts: a caption over its value, the value named as the window's code
// finds it.
void readout(Object* panel, const std::string& name, float top, const std::string& english,
             const std::string& arabic) {
  // The 120 high row is split exactly: the caption takes the top 46 and the value the bottom 74. A
  // taller caption would run into the value.
  Object* row = kit::row(name + " row", panel, top, 120);
  Object* caption = Object::create("Caption", row);
  kit::place(caption, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 46});
  kit::bilingual_label(caption, "Label", english, arabic, 30, TextAnchor::MiddleLeft, kit::kDim);
  Object* value = Object::create("Value", row);
  kit::place(value, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 74});
  kit::label(value, name, "", 40, TextAnchor::MiddleLeft, kit::kInk);
}

}  // namespace

Object* build_rise_set_window(Object* holder) {
  kit::WindowTemplate w = kit::window_template(holder, "Rise Set", {kWidth, kHeight});
  Object* panel = w.panel;
  kit::bilingual_label(kit::row("Title", panel, 30, 100), "Label", "Rise and set", "الشروق والغروب",
                       56, TextAnchor::MiddleCenter, kit::kAccent);
  Button* close =
      kit::text_button(panel, "Close", kWidth / 2 - 75, 35, {90, 90}, "\u2715", "\u2715");
  close->object().set_tag(kFlipTag);

  // The bodies, in the window's toggle order (right to left in the Arabic layout); each toggle's
  // third child is its show button.
  static const char* const kArabicNames[7] = {"الشمس",   "القمر", "الزهرة", "المريخ",
                                              "المشتري", "عطارد", "زحل"};
  std::vector<std::string> names;
  // These names become the English labels and follow IndexToCbody, so kArabicNames has to keep
  // that same order or a toggle would read as one body in English and another in Arabic.
  for (int i = 0; i < 7; ++i)
    names.push_back(QorAA::CbodyToSrting(+WindowDialog::IndexToCbody(i)));
  kit::ToggleRow bodies = kit::toggle_row(panel, "Bodies", 150, names, 1);
  std::vector<WindowDialog::Action> actions;
  // The 900 units inside the side margins shared by seven, about 128.6 each. The offset (i - 3)
  // puts the fourth toggle in the middle and the outer two at about -386 and 386; taking 16 off
  // the width leaves a gap between neighbours.
  constexpr float kPitch = (kWidth - 60) / 7;
  for (int i = 0; i < 7; ++i) {
    Toggle* t = bodies.toggles[i];
    auto* r = t->object().get_component<RectTransform>();
    r->anchor_min = r->anchor_max = {0.5f, 0.5f};
    r->anchored_position = {(i - 3) * kPitch, 0};
    r->size_delta = {kPitch - 16, 100};
    t->object().set_tag(kFlipTag);
    Object* label = &t->transform().find("Label")->object();
    auto* text = label->get_component<Text>();
    text->font_size = 25;
    text->wrap = false;
    label->add_component<UiTextSink>();
    auto* arabic = label->add_component<ArabicText>();
    arabic->text = kArabicNames[i];
    arabic->Align = false;
    // Left disabled because the template is made for the English layout, where the label keeps its
    // English text.
    arabic->set_enabled(false);
    // Made after the toggle's own parts to come third; a child added before it would shift that
    // place.
    Object* show = Object::create("Show", &t->object());
    kit::place(show, {1, 1}, {1, 1}, {1, 1}, {-4, -4}, {34, 34});
    auto* button = show->add_component<Button>();
    auto* image = show->add_component<Image>();
    image->sprite = shown_icon();
    button->target_graphic = image;
    // The disc serves the normal, highlighted, pressed and selected states, so the ring belongs to
    // the disabled state alone.
    button->sprites.highlighted = button->sprites.pressed = button->sprites.selected = shown_icon();
    button->sprites.disabled = hidden_icon();
    // The seven show buttons share one operation name and are added in toggle order, ahead of the
    // window's other buttons.
    actions.push_back({button, "ShowHiddenButton", ""});
  }

  readout(panel, "altAzim", 300, "Altitude and azimuth now", "الارتفاع والسمت الآن");
  readout(panel, "zenithL", 425, "Overhead at latitude, longitude", "فوق الرأس عند العرض والطول");
  readout(panel, "ra dcl", 550, "Right ascension and declination", "المطلع المستقيم والميل");
  readout(panel, "rise", 675, "Rise", "الشروق");
  readout(panel, "zenithT", 800, "Transit", "العبور");
  readout(panel, "set", 925, "Set", "الغروب");

  Button* moon =
      kit::text_button(panel, "Moon Events", -220, 1100, {400, 120}, "Moon events", "أحداث القمر");
  moon->object().set_tag(kFlipTag);
  Button* done = kit::text_button(panel, "Done", 220, 1100, {400, 120}, "Close", "إغلاق");
  done->object().set_tag(kFlipTag);

  auto* dialog = w.root->add_component<WindowDialog>();
  // The corner button and the Done button both call "ESC", so they close the window in the same
  // way.
  actions.push_back({close, "ESC", ""});
  actions.push_back({moon, "MoonEventCal", ""});
  actions.push_back({done, "ESC", ""});
  dialog->Actions = actions;
  return w.root;
}

}  // namespace qv::content
