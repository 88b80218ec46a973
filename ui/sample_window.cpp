/*
 * Turns a typed year into rows of Moon phases and a status line. Start, edits and the clear button
 * all go through YearTyped, which parses the text and passes a number to ShowYear. A year in range
 * rebuilds the rows and stores the year and count that ShowStatus prints; a refused one changes
 * only the status.
 */
#include "ui/sample_window.h"

#include <charconv>
#include <cstdio>

#include "engine/core/clone_map.h"
#include "engine/core/date_time.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "sky/astro_main.h"

namespace qv {
namespace {

// The cuts lie midway between 0, 0.25, 0.5 and 0.75, so a phase slightly off its quarter, such as
// 0.498, still gets the right name.
const char* phase_name(float phase) {
  if (phase < 0.125f) return "New Moon";
  if (phase < 0.375f) return "First Quarter";
  if (phase < 0.625f) return "Full Moon";
  return "Last Quarter";
}

}  // namespace

void SampleWindow::start() {
  if (Year) {
    Year->on_end_edit.add([this](const std::string& text) { YearTyped(text); });
    // Reacts to an emptied field only, so the digits of a half-typed year do not rebuild the list.
    Year->on_value_changed.add([this](const std::string& text) {
      if (text.empty()) YearTyped(text);
    });
  }
  for (engine::Toggle* t : Bodies)
    if (t) t->on_value_changed.add([this](bool) { ShowStatus(); });
  if (Clear)
    Clear->on_click.add([this] {
      // Set without notifying, or the handler above would call YearTyped as well and build the
      // list twice.
      if (Year) Year->set_text_without_notify("");
      YearTyped("");
    });
  YearTyped(Year ? Year->text() : std::string());
}

void SampleWindow::YearTyped(const std::string& text) {
  int year = 0;
  // The whole text must be a number: "2024x" parses as 2024 but stops before the x, so it becomes
  // -1, which ShowYear refuses.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), year);
  if (text.empty())
    year = engine::DateTime::utc_now().year();
  else if (ec != std::errc() || end != text.data() + text.size())
    year = -1;
  if (!ShowYear(year)) ShowStatus("no year " + text + ": type one from 1 to 9999");
}

bool SampleWindow::ShowYear(int year) {
  if (year < 1 || year > 9999) return false;
  for (engine::Object* r : rows_)
    engine::Object::destroy(r);
  rows_.clear();
  const std::vector<GropInfo_M_Phase> phases = AstroMain::GetMoonPhaseEvents(year);
  if (RowTemplate && List && List->content) {
    auto* pattern = RowTemplate->get_component<engine::RectTransform>();
    for (size_t i = 0; i < phases.size(); ++i) {
      engine::Object* r = engine::Object::instantiate(*RowTemplate, &List->content->object());
      r->set_name("Row " + std::to_string(i + 1));
      // Rows go downwards from the template's place: with the template at -50 and a pitch of 100,
      // the third row lies at -250.
      if (auto* rt = r->get_component<engine::RectTransform>(); rt && pattern)
        rt->anchored_position.y = pattern->anchored_position.y - RowPitch * static_cast<float>(i);
      if (engine::Transform* label = r->transform().find("Label"))
        if (auto* t = label->object().get_component<engine::Text>()) t->text = PhaseRow(phases[i]);
      r->set_active(true);
      rows_.push_back(r);
    }
    List->content->size_delta.y = RowPitch * static_cast<float>(phases.size());
  }
  // Stored before ShowStatus, which reads both values.
  year_ = year;
  phases_ = static_cast<int>(phases.size());
  ShowStatus();
  return true;
}

std::string SampleWindow::PhaseRow(const GropInfo_M_Phase& p) {
  // The date first: its digits are all one width, so the rows' columns line up in any font.
  char when[40];
  std::snprintf(when, sizeof when, "%04d/%02d/%02d  %02d:%02d UTC   ", p.Year, p.Month, p.Days,
                p.Hour, p.Minute);
  return when + std::string(phase_name(p.Phase));
}

void SampleWindow::ShowStatus(const std::string& note) {
  if (!Status) return;
  std::string chosen;
  // If several toggles are on, the last in Bodies is named.
  for (engine::Toggle* t : Bodies)
    if (t && t->is_on()) chosen = t->object().name();
  std::string text = std::to_string(year_) + ": " + std::to_string(phases_) + " Moon phases";
  if (!chosen.empty()) text += "  ·  " + chosen;
  if (!note.empty()) text += "  ·  " + note;
  Status->text = text;
}

void SampleWindow::remap(const engine::CloneMap& map) {
  Year = map.map(Year);
  for (engine::Toggle*& t : Bodies)
    t = map.map(t);
  List = map.map(List);
  RowTemplate = map.map(RowTemplate);
  Status = map.map(Status);
  Clear = map.map(Clear);
}

}  // namespace qv
