/*
 * Shows one year's Moon events, either the phases or the distance events, as a scrolling list, and
 * moves the clock to the one picked. Build fetches the list for the tab that is on, copies the
 * template row once per further event and fills the rows. A new year or tab goes through
 * FindButtonFunc, which removes the old copies before it calls Build again. A click on a row
 * stores its index, and MoveToSelectedEvent reads the same index from the list, so rows and list
 * must keep the same order. Map touch is off from enabling until Exsit, which also ejects the
 * window.
 */
#include "moon_events/moon_events_panle_cont.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/core/clone_map.h"
#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "map/celestial_bodies.h"
#include "map/celestial_visualizer.h"
#include "map/window_queue_state.h"
#include "shell/app_data.h"
#include "shell/app_settings.h"
#include "shell/button_switches.h"
#include "shell/commons.h"
#include "sky/astro_main.h"
#include "sky/qor_aa.h"
#include "time/time_date.h"
#include "ui/text/arabic_text.h"

namespace qv {
namespace {

using engine::DateTime;
using engine::DateTimeKind;

// The distances the grades are measured between, km: about the nearest perigee and the farthest
// apogee of the era.
constexpr float kNearest = 356447;
// The farthest end of the scale is 356447 + 50263 = 406710 km; distances outside the two ends are
// clamped to 0 or 1 where they are used.
constexpr float kSpan = 50263;

// A row's children.
constexpr int kDateText = 0, kTimeText = 1, kMarkText = 2, kGradeText = 3;

engine::Text* TextOf(engine::Object* row, int child) {
  engine::Object* o = row ? row->child(child) : nullptr;
  return o ? o->get_component<engine::Text>() : nullptr;
}

// A missing row, child or text component is skipped, so callers can pass what RowAt returns
// without checking it.
void SetText(engine::Object* row, int child, const std::string& text) {
  if (engine::Text* t = TextOf(row, child)) t->text = text;
}

// The row's Moon picture: the first child of its mark text.
engine::Object* PictureOf(engine::Object* row) {
  engine::Object* mark = row ? row->child(kMarkText) : nullptr;
  return mark ? mark->child(0) : nullptr;
}

// The sign of the x scale is set from its absolute value, not flipped. The template row is filled
// again for every list, and a plain negation would turn its picture round on each rebuild.
void ShowPicture(engine::Object* row, const engine::Sprite* sprite, bool mirrored) {
  engine::Object* picture = PictureOf(row);
  if (!picture) return;
  if (auto* image = picture->get_component<engine::Image>()) image->sprite = sprite;
  engine::Vec3 s = picture->transform().local_scale();
  s.x = mirrored ? -std::fabs(s.x) : std::fabs(s.x);
  picture->transform().set_local_scale(s);
  picture->set_active(true);
}

// The date and time texts of an event given in universal time, in the display zone. A moment the
// display zone would move past the calendar's ends shows as a dash.
void ShowMoment(engine::Object* row, int year, int month, int day, int hour, int minute) {
  std::string date = "\u2014", time = "\u2014";
  try {
    const DateTime shown =
        TimeDate::UTC2Modified(DateTime(year, month, day, hour, minute, 1, 1, DateTimeKind::Utc));
    date = Commons::DateToString(shown, AppData::DateDisplayFormat != 0);
    time = Commons::TimeToString(shown, AppData::_12HTimeFormat == 0);
  } catch (const std::out_of_range&) {
    engine::Log::warning_once("moon events: past the calendar",
                              "a Moon event lies past the calendar in the display zone");
  }
  SetText(row, kDateText, date);
  SetText(row, kTimeText, time);
}

// The whole text must be a number: "2024a", " 2024" and "+2024" fail, and so does a number too
// large for an int. A leading minus does parse, so the range is left to YearRefusal. After a
// failure `year` may still have been written ("2024a" leaves 2024), so use it only when this
// returns true.
bool ParseYear(const std::string& text, int& year) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), year);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

bool Arabic() {
  return AppSettings::UIElemntsLanguageFlipped;
}

}  // namespace

// Runs before start, whose Build needs Year. The highlight's resting position is taken here,
// before a click can move it into a row.
void MoonEventsPanleCont::awake() {
  Instance = this;
  if (ClickedImage)
    if (auto* r = ClickedImage->get_component<engine::RectTransform>())
      oripos = r->anchored_position;
  // The clock's local year; a panel opened before the clock's first tick takes the device's.
  const DateTime& local = TimeDate::LocalDateTime;
  // Zero means "not set" for both sources: OpeningYear wins when given, then the clock's local
  // year, then the device's.
  Year = OpeningYear != 0     ? OpeningYear
         : local.ticks() != 0 ? local.year()
                              : DateTime::now().year();
}

void MoonEventsPanleCont::on_enable() {
  Commons::DisableAllTouchControl = true;
  AppSettings::SideButtonsVisibility(false);
}

void MoonEventsPanleCont::on_disable() {
  // Back, unless compass mode or the location picker keeps them hidden.
  if (ButtonSwitches::CompassFactor != 0 && ButtonSwitches::NavigFact != 1)
    AppSettings::SideButtonsVisibility(true);
}

void MoonEventsPanleCont::start() {
  if (YearField) YearField->on_end_edit.add([this](const std::string&) { OnDeselect(); });
  if (AeeowL) AeeowL->on_click.add([this] { ArrowHandler(1); });
  if (ArrowR) ArrowR->on_click.add([this] { ArrowHandler(0); });
  if (FindButton) FindButton->on_click.add([this] { FindButtonFunc(); });
  if (eventTB) eventTB->on_click.add([this] { MoveToSelectedEvent(); });
  if (CloseButton) CloseButton->on_click.add([this] { Exsit(0); });
  if (MPT) MPT->on_value_changed.add([this](bool) { toggle(); });
  // Copied with the row into every copy of it.
  if (Rows)
    if (auto* b = Rows->get_component<engine::Button>()) b->on_click.add([this] { EventClick(); });
  // Comes last because Build copies the template row, and a copy made before the row's click
  // listener was added would not respond.
  Build();
}

// A later panel may already have taken Instance in its awake; the check keeps this one from
// clearing the newer panel's pointers.
void MoonEventsPanleCont::on_destroy() {
  if (Instance == this) {
    Instance = nullptr;
    Content = nullptr;
  }
}

// Expects no copied rows left in elms and the highlight outside the rows; FindButtonFunc sees to
// both before a rebuild.
void MoonEventsPanleCont::Build() {
  if (YearField) YearField->set_text_without_notify(std::to_string(Year));
  RowSize = 0;
  // The template is also row 0 and keeps the texts of the last list. Blanking it before SpawnStuff
  // keeps old marks out of the copies, and out of the row itself when the new list is empty.
  SetText(Rows, kMarkText, "");
  SetText(Rows, kGradeText, "");
  if (MPT && MPT->is_on()) {
    currentL = AstroMain::GetMoonPhaseEvents(Year);
    RowSize = static_cast<int32_t>(currentL.size());
  } else {
    currentL2 = AstroMain::GetMoonSizeEvents(Year);
    RowSize = static_cast<int32_t>(currentL2.size());
  }
  SpawnStuff();
  if (ClickedImage) {
    if (auto* r = ClickedImage->get_component<engine::RectTransform>())
      r->anchored_position = oripos;
    Content = ClickedImage->parent()
                  ? ClickedImage->parent()->get_component<engine::RectTransform>()
                  : nullptr;
  }
  // CurrentDateInd keeps its value from the previous list, so the button stays off until a row of
  // this list is clicked. EventClick turns it on when it finds counting at 0.
  if (eventTB) eventTB->interactable = false;
  counting = 0;
  FillBlankTexts(Year);

  // Looking at a list, the Moon's eye tracking goes off: the second switch to 1, the first forced
  // off (set to 0 and pressed once, which leaves it at 1). The eye-track buttons' pictures are not
  // there to follow yet, so a log line says it.
  ButtonSwitches::EyeTrackFactor2 = 1;
  ButtonSwitches::EyeTrackFactor = 1;
  engine::Log::info("moon events: the Moon's eye tracking is off");
  if (engine::Object* icon = engine::Object::find("Moon View Icon")) icon->set_active(false);
}

// The template serves as event 0, so n events need n - 1 copies and a list of none or one needs no
// copy. Copy k goes into elms[k - 1] and sits k * Spaceing below the template: with 4 events, the
// last is elms[2], three spacings down.
void MoonEventsPanleCont::SpawnStuff() {
  if (!Rows) return;
  auto* pattern = Rows->get_component<engine::RectTransform>();
  for (int k = 1; k < RowSize; ++k) {
    engine::Object* copy = engine::Object::instantiate(*Rows, Rows->parent());
    copy->set_name("Selection " + std::to_string(k - 1));
    if (auto* r = copy->get_component<engine::RectTransform>(); r && pattern)
      r->anchored_position = {pattern->anchored_position.x,
                              pattern->anchored_position.y - static_cast<float>(k) * Spaceing};
    elms.push_back(copy);
  }
}

void MoonEventsPanleCont::FillBlankTexts(int year) {
  if (MPT && MPT->is_on())
    ExtractMoonPhaseInfoOfAYear(year);
  else
    ExtractMoonSizeInfoOfAYear(year);
}

void MoonEventsPanleCont::ExtractMoonPhaseInfoOfAYear(int /*year*/) {
  if (engine::RectTransform* content = OwnContent())
    content->size_delta = {830.6f, 60.0f * static_cast<float>(currentL.size())};
  for (size_t j = 0; j < currentL.size(); ++j) {
    // Taken by reference, so a day corrected below is also the day MoveToSelectedEvent sends to
    // the clock.
    GropInfo_M_Phase& e = currentL[j];
    engine::Object* row = RowAt(static_cast<int>(j));
    const int days = DateTime::days_in_month(e.Year, e.Month);
    if (e.Days > days) {
      engine::Log::error("unvlid day of " + std::to_string(e.Days) + " at max allowed days of " +
                         std::to_string(days));
      e.Days = 28;
    }
    ShowMoment(row, e.Year, e.Month, e.Days, e.Hour, e.Minute);
    SetText(row, kMarkText, "");
    SetText(row, kGradeText, "");
    // One half-Moon picture serves both quarters: mirrored, it is the first quarter.
    ShowPicture(row, GetMoonSprite(e.Phase), e.Phase < 0.5f);
  }
}

void MoonEventsPanleCont::ExtractMoonSizeInfoOfAYear(int year) {
  if (engine::RectTransform* content = OwnContent())
    content->size_delta = {830.6f, 60.0f * static_cast<float>(currentL2.size())};
  int j = 0;
  for (const GropInfo_M_Size& e : currentL2) {
    if (e.Year != year) continue;
    engine::Object* row = RowAt(j++);
    // 0 is the nearest distance and 1 the farthest. 370000 km gives 13553 / 50263 = 0.27 and the
    // big picture; 400000 km gives 0.87 and the small one.
    const float x = std::clamp((static_cast<float>(e.HC_Distance) - kNearest) / kSpan, 0.0f, 1.0f);
    ShowMoment(row, e.Year, e.Month, e.Day, e.Hour, e.Minute);
    ShowPicture(row, (x < 0.5f ? BigM : SmallM).get(), false);

    // Both bodies are computed for the event's own Julian day, since the illumination needs the
    // two positions at one moment. Of the four results only the fraction is used.
    QorAA::CelestialBodyDetails sun{}, moon{};
    QorAA::GetGeocentricRaDecl(e.Julday, static_cast<int>(QorAA::CBODY::Sun), sun, false);
    QorAA::GetGeocentricRaDecl(e.Julday, static_cast<int>(QorAA::CBODY::Moon), moon, false);
    double magnitude = 0, fraction = 0, position_angle = 0, phase_angle = 0;
    QorAA::GetMoonIllumination(sun, moon, magnitude, fraction, position_angle, phase_angle, false);
    const Marks m = MarksOf(e.HC_Distance, fraction);
    SetText(row, kMarkText, m.mark);
    SetText(row, kGradeText, m.grade);
  }
}

// Only a nearly full Moon is marked; otherwise both texts stay as Marks starts them. The grade
// then tells how close the distance is to either end of the scale. 357000 km gives x = 0.011 and
// "x2"; 405000 km gives x = 0.966, d = 0.034 and "x1"; 380000 km gets the mark without a grade.
MoonEventsPanleCont::Marks MoonEventsPanleCont::MarksOf(int32_t HC_Distance,
                                                        double illuminated_fraction) {
  Marks m;
  // Compared in single precision, as the fraction is kept: 0.9f is 0.8999999761581421.
  if (!(static_cast<float>(illuminated_fraction) > 0.9f)) return m;
  const bool arabic = Arabic();
  m.mark = arabic ? ArabicText::arabn("ك") : "F";
  const float x = std::clamp((static_cast<float>(HC_Distance) - kNearest) / kSpan, 0.0f, 1.0f);
  const float d = x > 0.5f ? 1 - x : x;  // from the nearer extreme
  if (d < 0.07f) m.grade = arabic ? "x\u0661" : "x1";
  // Must follow the 0.07 test: a distance within 0.02 passes both, and the later assignment wins.
  // The limits are about 3518 km and 1005 km from an end.
  if (d < 0.02f) m.grade = arabic ? "x\u0662" : "x2";
  return m;
}

// Exact comparison works because 0, 0.25, 0.5 and 0.75 have exact float values. A phase that is
// merely close to one of them gets no picture.
const engine::Sprite* MoonEventsPanleCont::GetMoonSprite(float phase) const {
  if (phase == 0.0f) return NewM.get();
  if (phase == 0.25f || phase == 0.75f) return halfM.get();
  if (phase == 0.5f) return FullM.get();
  return nullptr;
}

void MoonEventsPanleCont::toggle() {
  // The tab changes the list, not the year: a field that holds no year reloads the year shown.
  if (YearField)
    if (std::optional<std::string> why = YearRefusal(YearField->text())) {
      // Set without notifying, then reloaded. The note has to come after FindButtonFunc, which
      // blanks it on success.
      YearField->set_text_without_notify(std::to_string(Year));
      FindButtonFunc();
      ShowNote(*why);
      return;
    }
  FindButtonFunc();
}

void MoonEventsPanleCont::FindButtonFunc() {
  // A field without a year the panel lists keeps the list, its rows and the selection.
  if (YearField)
    if (std::optional<std::string> why = YearRefusal(YearField->text())) {
      ShowNote(*why);
      return;
    }
  // The highlight may sit inside a clicked row. It must leave before the rows go, or it would be
  // destroyed with a copy; left in the template it would be duplicated by SpawnStuff. As first
  // child it also shifts the row's children by one, so the text indices fit only once it is out.
  if (engine::RectTransform* content = OwnContent(); ClickedImage && content) {
    ClickedImage->transform().set_parent(&content->transform(), false);
    ClickedImage->transform().set_as_first_sibling();
  }
  // Taken out of the list now: their destruction waits for the end of the frame.
  for (engine::Object* r : elms) {
    r->transform().set_parent(nullptr, false);
    r->set_active(false);
    engine::Object::destroy(r);
  }
  elms.clear();
  // Takes the year from the field into Year, which Build reads, so it has to run before Build.
  OnDeselect();
  ShowNote("");
  Build();
}

// 0 steps to the next year, any other value to the previous one. The typed year is checked first
// and the stepped one again, so at either end of the range the field and the list stay as they
// are.
void MoonEventsPanleCont::ArrowHandler(int v) {
  if (!YearField) return;
  int year = 0;
  if (std::optional<std::string> why = YearRefusal(YearField->text())) {
    ShowNote(*why);
    return;
  }
  ParseYear(YearField->text(), year);
  const std::string stepped = std::to_string(v == 0 ? year + 1 : year - 1);
  if (std::optional<std::string> why = YearRefusal(stepped)) {
    ShowNote(*why);
    return;
  }
  YearField->set_text_without_notify(stepped);
  FindButtonFunc();
}

// Finds the row through the event system's current selection, because the copies share one
// listener that carries no index. The template is index 0 and elms[i] is index i + 1; a selection
// that is neither leaves everything unchanged.
void MoonEventsPanleCont::EventClick() {
  engine::Object* row = engine::EventSystem::current_selected();
  int j = -1;
  if (row && row == Rows) {
    j = 0;
  } else if (auto it = std::find(elms.begin(), elms.end(), row); row && it != elms.end()) {
    j = static_cast<int>(it - elms.begin()) + 1;
  }
  if (j < 0) return;
  if (counting == 0 && eventTB) eventTB->interactable = true;
  CurrentDateInd = j;
  if (ClickedImage) {
    ClickedImage->transform().set_parent(&row->transform(), false);
    ClickedImage->transform().set_as_first_sibling();
    // The highlight now hangs on the row, so its height is measured from there; its x offset is
    // kept.
    if (auto* r = ClickedImage->get_component<engine::RectTransform>()) r->anchored_position.y = 0;
  }
  ++counting;
}

// The index is checked against the list of the tab that is on, so an empty list does nothing. The
// event goes to the clock in universal time, although the row shows it in the display zone. If the
// clock refuses, the panel stays open with a note.
void MoonEventsPanleCont::MoveToSelectedEvent() {
  OnDeselect();
  const bool phases = MPT && MPT->is_on();
  const int n = static_cast<int>(phases ? currentL.size() : currentL2.size());
  if (CurrentDateInd < 0 || CurrentDateInd >= n) return;
  bool moved;
  if (phases) {
    const GropInfo_M_Phase& e = currentL[CurrentDateInd];
    moved =
        TimeDate::ChooseTimeMoveToIt(e.Year, e.Month, e.Days, e.Hour, e.Minute, 0, TimeType::UTC);
  } else {
    const GropInfo_M_Size& e = currentL2[CurrentDateInd];
    moved =
        TimeDate::ChooseTimeMoveToIt(e.Year, e.Month, e.Day, e.Hour, e.Minute, 0, TimeType::UTC);
  }
  if (!moved) {
    ShowNote("The clock cannot show this event");
    return;
  }
  // The equator counts with the south: a latitude of exactly 0 gives 90.
  CelestialVisualizer::MoonParallacticAngle = CelestialBodies::Latitude > 0 ? 0.0f : 90.0f;
  Exsit(0);
}

void MoonEventsPanleCont::Exsit(int /*c*/) {
  Commons::DisableAllTouchControl = false;
  WindowQueueState::EjectWindow();
}

// Stores the typed year without reloading the list; the rows change only through FindButtonFunc.
// Refused text leaves Year as it was.
void MoonEventsPanleCont::OnDeselect() {
  if (!YearField) return;
  int year = 0;
  if (!YearRefusal(YearField->text())) {
    ParseYear(YearField->text(), year);
    Year = year;
  }
}

// Returns the reason for refusing the text, or nothing when the year is accepted; both ends of the
// range are accepted. After an acceptance ParseYear is certain to succeed, so callers ignore its
// result.
std::optional<std::string> MoonEventsPanleCont::YearRefusal(const std::string& text) {
  int year = 0;
  const std::string range =
      "the panel lists " + std::to_string(kFirstYear) + " to " + std::to_string(kLastYear);
  if (text.empty()) return "No year typed: " + range;
  if (!ParseYear(text, year)) return "\"" + text + "\" is not a year: " + range;
  if (year < kFirstYear || year > kLastYear) return "No year " + text + ": " + range;
  return std::nullopt;
}

engine::RectTransform* MoonEventsPanleCont::OwnContent() const {
  engine::Object* content = Rows ? Rows->parent() : nullptr;
  return content ? content->get_component<engine::RectTransform>() : nullptr;
}

// Row 0 is the template and row j is elms[j - 1]. Past the last copy it returns null; j must not
// be negative.
engine::Object* MoonEventsPanleCont::RowAt(int j) const {
  if (j == 0) return Rows;
  return j - 1 < static_cast<int>(elms.size()) ? elms[j - 1] : nullptr;
}

void MoonEventsPanleCont::ShowNote(const std::string& text) {
  if (Note) Note->text = text;
}

// Points a cloned panel at its own children. A new pointer to an object inside the panel has to be
// added here too, or the clone would go on using the source's.
void MoonEventsPanleCont::remap(const engine::CloneMap& map) {
  Rows = map.map(Rows);
  ClickedImage = map.map(ClickedImage);
  for (engine::Object*& r : elms)
    r = map.map(r);
  YearField = map.map(YearField);
  MPT = map.map(MPT);
  MST = map.map(MST);
  eventTB = map.map(eventTB);
  AeeowL = map.map(AeeowL);
  ArrowR = map.map(ArrowR);
  FindButton = map.map(FindButton);
  CloseButton = map.map(CloseButton);
  Note = map.map(Note);
}

// Clears the values but destroys no rows. With the lists empty, index 0 fails the bounds check in
// MoveToSelectedEvent.
void MoonEventsPanleCont::Reset() {
  Instance = nullptr;
  Content = nullptr;
  CurrentDateInd = 0;
  currentL.clear();
  currentL2.clear();
  RowSize = 0;
  Year = 0;
}

}  // namespace qv
