#include "content/windows/moon_events_panel.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/windows/interface_kit.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "moon_events/moon_events_panle_cont.h"
#include "shell/app_settings.h"
#include "shell/commons.h"
#include "ui/text/arabic_text.h"
#include "ui/text/ui_text_sink.h"
#include "ui/window_overlay_controller.h"

namespace qv::content {
namespace {

using namespace qv::engine;

constexpr const char* kFlipTag = "FlipUI";
constexpr float kPanelWidth = 900, kPanelHeight = 1500;
constexpr float kRowHeight = 60;  // the list's pitch; the panel sizes its content by it

// The Moon pictures, from the Moon row of the planet sprite atlas (its top row, 64-pixel cells;
// column 0 the full Moon, column 22 the last quarter, lit on its left).
struct MoonPictures {
  std::shared_ptr<Sprite> new_moon, quarter, full, near, far;
};

std::shared_ptr<Sprite> cell(const std::shared_ptr<Texture2D>& atlas, int column) {
  const float w = atlas->width() / 30.0f, h = atlas->height() / 6.0f;
  return Sprite::create(atlas, {w * column, h * 5, w, h});
}

// The full Moon's cell redrawn: its light times `light`, its disc `size` of the picture across.
std::shared_ptr<Sprite> redrawn_full_moon(const Texture2D& atlas, float light, float size) {
  const int w = atlas.width() / 30, h = atlas.height() / 6;
  auto out = std::make_shared<Texture2D>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Where this pixel lies in the full Moon's cell, about the centres of both.
      const float u = ((x + 0.5f) / w - 0.5f) / size + 0.5f;
      const float v = ((y + 0.5f) / h - 0.5f) / size + 0.5f;
      if (u < 0 || u > 1 || v < 0 || v > 1) continue;
      Color c = atlas.get_pixel_bilinear(u * w / atlas.width(), (5 + v) * h / atlas.height());
      out->set_pixel(x, y, {c.r * light, c.g * light, c.b * light, c.a});
    }
  out->apply();
  return Sprite::create(out);
}

MoonPictures moon_pictures() {
  MoonPictures p;
  auto atlas = Resources::load<Texture2D>("planet textures");
  if (!atlas) return p;
  p.full = p.near = cell(atlas, 0);
  p.quarter = cell(atlas, 22);
  // The new Moon as a dark disc (its black cell would vanish on the list's dark ground), the far
  // Moon as a smaller full Moon.
  p.new_moon = redrawn_full_moon(*atlas, 0.3f, 1);
  p.far = redrawn_full_moon(*atlas, 1, 0.7f);
  return p;
}

// The list's first row: date, time, mark (with the Moon picture) and grade, in columns about the
// row's centre line, each mirrored for Arabic.
Object* first_row(RectTransform* content) {
  Object* row = Object::create("Selection", &content->object());
  kit::place(row, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kRowHeight});
  auto* button = row->add_component<Button>();
  button->target_graphic = kit::fill(row, Color::clear());

  auto column = [&](const std::string& name, float x, float width) {
    Object* o = Object::create(name, row);
    kit::place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {width, kRowHeight});
    o->set_tag(kFlipTag);
    auto* t = o->add_component<Text>();
    t->font_size = 34;
    t->alignment = TextAnchor::MiddleCenter;
    t->colour = kit::kInk;
    t->wrap = false;
    return o;
  };
  column("Date", -255, 300);
  column("Time", -30, 150);
  // The mark in its column's middle, the picture on the side of the time (so it too changes
  // sides in Arabic).
  Object* mark = column("Mark", 125, 160);
  mark->get_component<Text>()->colour = kit::kAccent;
  Object* moon = Object::create("Moon", mark);
  kit::place(moon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-45, 0}, {50, 50});
  moon->set_tag(kFlipTag);
  auto* picture = moon->add_component<Image>();
  picture->raycast_target = false;
  picture->preserve_aspect = true;
  column("Grade", 300, 140)->get_component<Text>()->colour = kit::kAccent;
  return row;
}

}  // namespace

Object* build_moon_events_panel(Object* holder) {
  // Inactive, as the kit makes it: only the copies the queue shows wake up.
  kit::WindowTemplate w = kit::window_template(holder, "Moon Events", {kPanelWidth, kPanelHeight});
  Object* window = w.root;
  Object* panel = w.panel;

  kit::bilingual_label(kit::row("Title", panel, 30, 110), "Label", "Moon Events", "أحداث القمر", 60,
                       TextAnchor::MiddleCenter, kit::kAccent);
  Button* close = kit::icon_button(panel, "Close", "\u2715", {0, 0}, 90);
  kit::place_at(&close->object(), 375, 40, {90, 90});
  close->object().set_tag(kFlipTag);

  // The year bar: earlier and later stay where they read in both layouts.
  Object* bar = kit::row("Year Bar", panel, 160, 100);
  Button* previous = kit::icon_button(bar, "Previous Year", "\u25c0", {0, 0}, 100);
  kit::place_at(&previous->object(), -330, 0, {110, 100});
  InputField* year = kit::input_field(
      bar, "Year", 0, "Year", InputField::ContentType::IntegerNumber, TextAnchor::MiddleCenter);
  kit::place_at(&year->object(), -95, 0, {300, 100});
  year->character_limit = 6;
  Button* next = kit::icon_button(bar, "Next Year", "\u25b6", {0, 0}, 100);
  kit::place_at(&next->object(), 140, 0, {110, 100});
  Button* find = kit::text_button(bar, "Find", 320, 0, {180, 100}, "Show", "عرض");

  // The tabs, one group; the phases tab first, and on.
  kit::ToggleRow tabs = kit::toggle_row(panel, "Tabs", 290, {"Phases", "Distance"}, 0);
  const char* arabic_tabs[] = {"الأطوار", "المسافة"};
  for (size_t i = 0; i < tabs.toggles.size(); ++i) {
    Object* t = &tabs.toggles[i]->object();
    kit::place_at(t, (static_cast<float>(i) - 0.5f) * 420, 0, {404, 100});
    t->set_tag(kFlipTag);
    Object* text = &t->transform().find("Label")->object();
    text->add_component<UiTextSink>();
    auto* a = text->add_component<ArabicText>();
    a->text = arabic_tabs[i];
    a->Align = false;
    a->set_enabled(false);
  }

  Text* note = kit::label(kit::row("Note", panel, 400, 50), "Label", "", 30,
                          TextAnchor::MiddleCenter, kit::kDim);

  ScrollRect* list = kit::scroll_list(panel, "Scroll View", 460, 15 * kRowHeight);
  // The content is as wide as the rows say, its top on the view's top.
  RectTransform* content = list->content;
  content->anchor_min = content->anchor_max = {0.5f, 1};
  content->size_delta = {830.6f, 0};
  Object* highlight = Object::create("Clicked Image", &content->object());
  // Above the first row, outside the view, until a row is tapped; inside a row at y 0 it covers
  // it.
  kit::place(highlight, {0, 1}, {1, 1}, {0.5f, 1}, {0, kRowHeight + 10}, {0, kRowHeight});
  kit::fill(highlight, Color::rgba(255, 176, 32, 70))->raycast_target = false;
  Object* row = first_row(content);

  Button* go = kit::text_button(panel, "Go To Event", 0, 1380, {520, 90}, "Go to the event",
                                "اذهب إلى الحدث");

  auto* controller = window->add_component<MoonEventsPanleCont>();
  controller->Rows = row;
  controller->Spaceing = kRowHeight;
  controller->ClickedImage = highlight;
  controller->YearField = year;
  controller->MPT = tabs.toggles[0];
  controller->MST = tabs.toggles[1];
  controller->eventTB = go;
  controller->AeeowL = previous;
  controller->ArrowR = next;
  controller->FindButton = find;
  controller->CloseButton = close;
  controller->Note = note;
  MoonPictures pictures = moon_pictures();
  controller->NewM = pictures.new_moon;
  controller->halfM = pictures.quarter;
  controller->FullM = pictures.full;
  controller->BigM = pictures.near;
  controller->SmallM = pictures.far;

  window->transform().set_as_first_sibling();
  AppSettings::MoonEventCalobj = holder;
  return window;
}

Object* open_moon_events_panel(int year, MoonEventsTab tab) {
  Object* holder = AppSettings::MoonEventCalobj.get();
  Object* panel_template = holder ? holder->child(0) : nullptr;
  if (!panel_template) return nullptr;
  Object* window = WindowOverlayController::AddWindow(*panel_template, 0);
  if (!window) return nullptr;
  Commons::DisableAllTouchControl = true;
  // The copy wakes up and lists when it shows.
  auto* panel = window->get_component<MoonEventsPanleCont>();
  if (!panel) return window;
  panel->OpeningYear = year;
  if (tab == MoonEventsTab::Distance && panel->MPT && panel->MST) {
    panel->MST->set_is_on_without_notify(true);
    panel->MPT->set_is_on_without_notify(false);
  }
  return window;
}

}  // namespace qv::content
