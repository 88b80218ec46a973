// The Moon events panel as the window queue shows it and a person uses it: the year's phases and
// apsides in the display zone (against the reference lists), the pictures, the "F" / "x1" / "x2"
// marks, the year field and arrows (a year it cannot list keeps the list), selection and the
// go-to button that jumps the clock, and the Arabic layout.
#include "moon_events/moon_events_panle_cont.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "content/windows/moon_events_panel.h"
#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "map/celestial_bodies.h"
#include "map/celestial_visualizer.h"
#include "moon_events/moon_events_state.h"
#include "shell/app_data.h"
#include "shell/app_settings.h"
#include "shell/button_switches.h"
#include "shell/commons.h"
#include "sky/astro_main.h"
#include "tests/kernel/ref_data.h"
#include "tests/support/scene_test.h"
#include "time/time_date.h"
#include "time/time_type.h"
#include "ui/text/arabic_text.h"
#include "ui/window_overlay_controller.h"

namespace qv::test {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::Input;
using engine::Object;
using engine::RectTransform;

// A window layer over nothing (the panel needs no map), the clock, and the panel's template, on
// the fixture's device clock (2024-03-01 12:00 UTC) in Riyadh (UTC+3 all year).
class MoonEventsPanelTest : public SceneTest {
 protected:
  MoonEventsPanelTest() {
    reset();
    DateTime::set_device_zone("Asia/Riyadh");
    AppData::TimeZone = static_cast<int32_t>(TimeType::Local);
    AppData::AddedCustomTimeZoneHoures = 0;
    AppData::DateDisplayFormat = 1;  // day first
    AppData::_12HTimeFormat = 1;     // 24-hour clock
    AppData::TotalHoursTimeSetup = 0;
    engine::Application::set_screen(540, 1080);

    Object::create("EventSystem")->add_component<engine::EventSystem>();
    Object::create("Time")->add_component<TimeDate>();
    Object* layer = Object::create("Window Layer");
    layer->add_component<engine::Canvas>();
    layer->add_component<RectTransform>();
    Object* windows = Object::create("Windows", layer);
    windows->add_component<RectTransform>()->stretch_to_parent();
    windows->add_component<engine::CanvasGroup>();
    layer->add_component<WindowOverlayController>();
    content::build_moon_events_panel(Object::create("Moon Event Cal"));
    frame();
  }
  ~MoonEventsPanelTest() override {
    Input::reset();
    DateTime::set_device_zone("");
    reset();
  }
  static void reset() {
    WindowOverlayController::Reset();
    MoonEventsState::Reset();
    Input::reset();
  }

  // Opens the panel as the Moon events button does and lets it fade in.
  MoonEventsPanleCont* open(int year = 0,
                            content::MoonEventsTab tab = content::MoonEventsTab::Phases) {
    Object* w = content::open_moon_events_panel(year, tab);
    if (!w) return nullptr;
    frames(30);
    return w->get_component<MoonEventsPanleCont>();
  }

  // Row j of the list (0 the template row, then its copies).
  Object* row(int j) {
    return find_element(j == 0 ? "Content/Selection"
                               : "Content/Selection " + std::to_string(j - 1));
  }
  std::string text_of(Object* r, const char* child) {
    if (!r) return "<no row>";
    engine::Transform* c = r->transform().find(child);
    return c ? c->object().get_component<engine::Text>()->text : "<no " + std::string(child) + ">";
  }
  Object* picture(Object* r) { return &r->transform().find("Mark/Moon")->object(); }
  bool mirrored(Object* r) { return picture(r)->transform().local_scale().x < 0; }
  const engine::Sprite* sprite(Object* r) {
    return picture(r)->get_component<engine::Image>()->sprite;
  }
  int rows_listed() {
    int n = row(0) ? 1 : 0;
    while (Object::find("Selection " + std::to_string(n - 1)))
      ++n;
    return n;
  }
  std::string year_field() {
    return find_element("Year Bar/Year")->get_component<engine::InputField>()->text();
  }
  std::string note() { return find_element("Note/Label")->get_component<engine::Text>()->text; }
  bool go_enabled() {
    return find_element("Go To Event")->get_component<engine::Button>()->interactable;
  }
  // Focuses the field (its text all selected), clears it, types and ends with Return.
  void enter_year(const std::string& text) {
    tap_element("Year Bar/Year");
    Input::press_key(engine::Key::Backspace);
    frame();
    Input::release_key(engine::Key::Backspace);
    Input::add_text(text);
    frame();
    Input::press_key(engine::Key::Return);
    frame();
    Input::release_key(engine::Key::Return);
    frame();
  }
  // Scrolls the list with the wheel until the row shows whole, then taps its date.
  void tap_row(int j) {
    const std::string date =
        j == 0 ? "Content/Selection/Date" : "Content/Selection " + std::to_string(j - 1) + "/Date";
    auto list = find_ui_element("Panel/Scroll View");
    ASSERT_TRUE(list);
    for (int step = 0; step < 200; ++step) {
      auto e = find_ui_element(date);
      ASSERT_TRUE(e);
      const engine::Rect r = e->screen_rect, view = list->screen_rect;
      if (r.y >= view.y && r.y_max() <= view.y_max()) break;
      Input::move_pointer(list->screen_rect.center());
      Input::add_scroll({0, -1});
      frame();
    }
    tap_element(date);
  }
};

// A row's date and time as its texts say them (day first, 24-hour clock), in minutes since
// 0001-01-01 of the display zone.
int64_t shown_minutes(const std::string& date, const std::string& time) {
  int d = 0, m = 0, y = 0, h = 0, mi = 0;
  if (std::sscanf(date.c_str(), "%d/%d/%d", &d, &m, &y) != 3 ||
      std::sscanf(time.c_str(), "%d:%d", &h, &mi) != 2)
    return -1;
  return DateTime(y, m, d, h, mi, 0, 0, DateTimeKind::Utc).ticks() / 600000000;
}

// A reference event's UTC moment as it shows in Riyadh, minutes since 0001-01-01.
int64_t riyadh_minutes(const std::string& utc) {
  int y, mo, d, h, mi, s;
  std::sscanf(utc.c_str(), "%d-%d-%dT%d:%d:%dZ", &y, &mo, &d, &h, &mi, &s);
  return (DateTime(y, mo, d, h, mi, s, 0, DateTimeKind::Utc).add_hours(3)).ticks() / 600000000;
}

TEST_F(MoonEventsPanelTest, ListsEveryPhaseOf2025InTheDisplayZoneWithItsPicture) {
  MoonEventsPanleCont* panel = open(2025);
  ASSERT_NE(panel, nullptr);
  std::vector<ref_data::Json> phases;
  for (const auto& e : ref_data::load("moon_phases.json").at("events"))
    if (e.at("utc").get<std::string>().starts_with("2025")) phases.push_back(e);
  ASSERT_EQ(phases.size(), 49u);
  EXPECT_EQ(rows_listed(), 49);
  EXPECT_EQ(year_field(), "2025");
  for (int j = 0; j < 49; ++j) {
    Object* r = row(j);
    const float phase = phases[j].at("phase").get<float>();
    SCOPED_TRACE(phases[j].at("utc").get<std::string>());
    // Within the minute the row shows (the kernel's event lies within 60 s of the reference).
    const int64_t shown = shown_minutes(text_of(r, "Date"), text_of(r, "Time"));
    EXPECT_LE(std::llabs(shown - riyadh_minutes(phases[j].at("utc"))), 1);
    EXPECT_EQ(text_of(r, "Mark"), "");
    EXPECT_EQ(text_of(r, "Grade"), "");
    const engine::Sprite* expected = phase == 0.0f   ? panel->NewM.get()
                                     : phase == 0.5f ? panel->FullM.get()
                                                     : panel->halfM.get();
    EXPECT_EQ(sprite(r), expected);
    EXPECT_NE(sprite(r), nullptr);
    // The first quarter is the last quarter's picture mirrored.
    EXPECT_EQ(mirrored(r), phase < 0.5f);
  }
  EXPECT_EQ(text_of(row(0), "Date"), "7/1/2025");  // the first quarter of 6 January 23:56 UTC
  EXPECT_EQ(text_of(row(0), "Time"), "02:56");     // is 7 January in Riyadh
}

TEST_F(MoonEventsPanelTest, ListsThePerigeesAndApogeesOf2025WithNearAndFarPictures) {
  MoonEventsPanleCont* panel = open(2025, content::MoonEventsTab::Distance);
  ASSERT_NE(panel, nullptr);
  std::vector<ref_data::Json> apsides;
  for (const auto& e : ref_data::load("lunar_apsides.json").at("events"))
    if (e.at("utc").get<std::string>().starts_with("2025")) apsides.push_back(e);
  ASSERT_EQ(rows_listed(), static_cast<int>(apsides.size()));
  for (size_t j = 0; j < apsides.size(); ++j) {
    Object* r = row(static_cast<int>(j));
    SCOPED_TRACE(apsides[j].at("utc").get<std::string>());
    // Meeus's apsides lie within half an hour of the true extremes.
    const int64_t shown = shown_minutes(text_of(r, "Date"), text_of(r, "Time"));
    EXPECT_LE(std::llabs(shown - riyadh_minutes(apsides[j].at("ref").at("utc"))), 30);
    const bool perigee = apsides[j].at("kind") == "perigee";
    EXPECT_EQ(sprite(r), perigee ? panel->BigM.get() : panel->SmallM.get());
    EXPECT_FALSE(mirrored(r));
  }
}

// 2024: the year's extremes, with the full Moons of those days. The nearest perigee (17 October,
// 357 172 km) fell on a full Moon; the farthest apogee (2 October, 406 516 km) on a new Moon, so
// it has neither mark however close to the extreme it is.
TEST_F(MoonEventsPanelTest, Marks2024sFullMoonApsidesAndGradesThoseNearTheExtremes) {
  ASSERT_NE(open(2024, content::MoonEventsTab::Distance), nullptr);
  ASSERT_EQ(rows_listed(), 27);
  struct Expected {
    const char* date;
    const char* mark;
    const char* grade;
  };
  const Expected cases[] = {
      {"17/10/2024", "F", "x2"},  // perigee 357 172 km, full Moon 11:26 UTC
      {"18/9/2024", "F", "x2"},   // perigee 357 283 km, full Moon 02:34 UTC (the eclipse)
      {"2/10/2024", "", ""},      // apogee 406 516 km, new Moon (the annular eclipse)
      {"10/3/2024", "", ""},      // perigee 356 893 km, two hours before the new Moon
      {"14/11/2024", "F", ""},    // perigee 360 109 km, the full Moon of 15 November
      {"25/2/2024", "F", "x2"},   // apogee 406 314 km, a day after the full Moon of 24 February
  };
  for (const Expected& c : cases) {
    SCOPED_TRACE(c.date);
    Object* found = nullptr;
    for (int j = 0; j < 27 && !found; ++j)
      if (text_of(row(j), "Date") == c.date) found = row(j);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(text_of(found, "Mark"), c.mark);
    EXPECT_EQ(text_of(found, "Grade"), c.grade);
  }
}

TEST(MoonEventsMarks, FullMoonAndClosenessToTheExtremes) {
  struct Case {
    int32_t km;
    double fraction;
    const char* mark;
    const char* grade;
  } cases[] = {
      {356500, 0.95, "F", "x2"},        // x ≈ 0.001
      {356500, 0.85, "", ""},           // not at full Moon: no grade either
      {406500, 1.00, "F", "x2"},        // x ≈ 0.996, 0.004 from the far extreme
      {404000, 1.00, "F", "x1"},        // 0.054 from it
      {381000, 1.00, "F", ""},          // the middle of the span
      {350000, 0.99, "F", "x2"},        // nearer than the span's end counts as at it
      {356447 + 3518, 1.0, "F", "x1"},  // 0.07 of the span is 3518.4 km
      {356447 + 3519, 1.0, "F", ""},   {406710 - 1005, 1.0, "F", "x2"},  // 0.02 of it is 1005.3 km
      {406710 - 1006, 1.0, "F", "x1"}, {356500, 0.9, "", ""},  // 0.9 is 0.9f, not above it
      {356500, 0.90000004, "F", "x2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.km) + " km lit " + std::to_string(c.fraction));
    MoonEventsPanleCont::Marks m = MoonEventsPanleCont::MarksOf(c.km, c.fraction);
    EXPECT_EQ(m.mark, c.mark);
    EXPECT_EQ(m.grade, c.grade);
  }
}

TEST_F(MoonEventsPanelTest, SelectingRowsEnablesTheGoButtonWhichJumpsTheClockAndCloses) {
  ASSERT_NE(open(2024), nullptr);
  EXPECT_FALSE(go_enabled());
  tap_element("Go To Event");  // nothing selected: nothing happens
  frames(30);
  ASSERT_TRUE(WindowOverlayController::IsActive);

  const std::vector<GropInfo_M_Phase> phases = AstroMain::GetMoonPhaseEvents(2024);
  tap_row(0);
  EXPECT_TRUE(go_enabled());
  EXPECT_EQ(MoonEventsPanleCont::CurrentDateInd, 0);
  EXPECT_EQ(Object::find("Clicked Image")->parent(), row(0));
  tap_row(5);
  EXPECT_EQ(MoonEventsPanleCont::CurrentDateInd, 5);
  EXPECT_EQ(Object::find("Clicked Image")->parent(), row(5));
  EXPECT_EQ(Object::find("Clicked Image")->get_component<RectTransform>()->anchored_position.y, 0);

  CelestialBodies::Latitude = -33.9f;
  tap_element("Go To Event");
  frame();
  const GropInfo_M_Phase& e = phases[5];  // the new Moon of 9 February, 22:59 UTC
  const DateTime target(e.Year, e.Month, e.Days, e.Hour, e.Minute, 0, 0, DateTimeKind::Utc);
  EXPECT_LT(std::fabs((TimeDate::UniversalDateTime - target).total_seconds()), 1.0);
  EXPECT_EQ(CelestialVisualizer::MoonParallacticAngle, 90);
  frames(60);
  EXPECT_FALSE(WindowOverlayController::IsActive);
  EXPECT_TRUE(WindowOverlayController::WindowsOverlaysQueue.empty());
  EXPECT_EQ(Object::find("Moon Events:0"), nullptr);
  EXPECT_FALSE(Commons::DisableAllTouchControl);
}

TEST_F(MoonEventsPanelTest, WhileItShowsTheSideButtonsHideAndComeBackUnlessAViewKeepsThem) {
  struct Case {
    int compass, navigation;
    bool back;
  } cases[] = {{1, 0, true}, {0, 0, false}, {1, 1, false}};
  Object* side = Object::create("Side Button");
  AppSettings::SideButtons = {side};
  for (const Case& c : cases) {
    SCOPED_TRACE("compass " + std::to_string(c.compass) + ", picker " +
                 std::to_string(c.navigation));
    side->set_active(true);
    ButtonSwitches::CompassFactor = c.compass;
    ButtonSwitches::NavigFact = c.navigation;
    ASSERT_NE(open(2024), nullptr);
    EXPECT_FALSE(side->active_self());
    EXPECT_TRUE(Commons::DisableAllTouchControl);
    tap_element("Panel/Close");
    frames(60);
    EXPECT_EQ(Object::find("Moon Events:0"), nullptr);
    EXPECT_EQ(side->active_self(), c.back);
    EXPECT_FALSE(Commons::DisableAllTouchControl);
  }
}

TEST_F(MoonEventsPanelTest, TheDistanceTabsGoButtonJumpsToTheApsisInUniversalTime) {
  ASSERT_NE(open(2024), nullptr);
  tap_element("Tabs/Distance");
  ASSERT_EQ(rows_listed(), 27);
  EXPECT_FALSE(go_enabled());
  tap_row(21);  // the perigee of 17 October, 00:45 UTC
  tap_element("Go To Event");
  frame();
  EXPECT_EQ(TimeDate::UniversalDateTime.iso_string().substr(0, 16), "2024-10-17T00:45");
  EXPECT_EQ(CelestialVisualizer::MoonParallacticAngle, 0);  // a northern observer
}

TEST_F(MoonEventsPanelTest, ArrowsAndTheFindButtonRebuildTheListForTheNewYear) {
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(year_field(), "2024");  // the clock's local year
  tap_row(2);
  ASSERT_TRUE(go_enabled());

  tap_element("Next Year");
  EXPECT_EQ(year_field(), "2025");
  EXPECT_EQ(MoonEventsPanleCont::Year, 2025);
  EXPECT_EQ(rows_listed(), 49);
  EXPECT_FALSE(go_enabled());
  EXPECT_EQ(Object::find("Clicked Image")->parent()->name(), "Content");  // the highlight is back
  frame();  // the old copies are gone at the end of the frame
  EXPECT_EQ(Object::find("Selection 48"), nullptr);

  tap_element("Previous Year");
  tap_element("Previous Year");
  EXPECT_EQ(year_field(), "2023");
  EXPECT_EQ(rows_listed(), static_cast<int>(AstroMain::GetMoonPhaseEvents(2023).size()));

  enter_year("1999");
  tap_element("Find");
  EXPECT_EQ(MoonEventsPanleCont::Year, 1999);
  EXPECT_EQ(text_of(row(0), "Date"), "2/1/1999");  // the full Moon of 2 January 1999
  // Pictures follow each rebuild: first quarters mirrored, last quarters not.
  for (int j = 0; j < rows_listed(); ++j)
    EXPECT_EQ(mirrored(row(j)), MoonEventsPanleCont::currentL[j].Phase < 0.5f);
}

TEST_F(MoonEventsPanelTest, AYearItCannotListKeepsTheListAndSaysWhy) {
  ASSERT_NE(open(2024), nullptr);
  tap_row(3);
  Object* kept = row(10);
  const std::string date = text_of(kept, "Date");
  struct Case {
    const char* typed;
    const char* note;
  } cases[] = {
      {"", "No year typed: the panel lists 1 to 9999"},
      {"0", "No year 0: the panel lists 1 to 9999"},
      {"12345", "No year 12345: the panel lists 1 to 9999"},
      {"-44", "No year -44: the panel lists 1 to 9999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    enter_year(c.typed);
    tap_element("Find");
    frame();
    EXPECT_EQ(note(), c.note);
    EXPECT_EQ(row(10), kept);  // the same row, not destroyed
    EXPECT_EQ(text_of(kept, "Date"), date);
    EXPECT_EQ(MoonEventsPanleCont::Year, 2024);
    EXPECT_TRUE(go_enabled());  // the selection stands
    EXPECT_EQ(MoonEventsPanleCont::CurrentDateInd, 3);
    tap_element("Next Year");  // no year to step from
    EXPECT_EQ(row(10), kept);
  }
  // A tab change lists the year shown and says why the field was not taken.
  tap_element("Tabs/Distance");
  EXPECT_EQ(year_field(), "2024");
  EXPECT_EQ(rows_listed(), 27);
  EXPECT_EQ(note(), "No year -44: the panel lists 1 to 9999");
  // A good year clears the note.
  enter_year("2025");
  tap_element("Find");
  EXPECT_EQ(note(), "");
}

TEST_F(MoonEventsPanelTest, TheArrowsStopAtTheCalendarsEnds) {
  ASSERT_NE(open(9999), nullptr);
  EXPECT_GT(rows_listed(), 45);
  tap_element("Next Year");
  EXPECT_EQ(year_field(), "9999");
  EXPECT_EQ(note(), "No year 10000: the panel lists 1 to 9999");
  enter_year("1");
  tap_element("Find");
  EXPECT_GT(rows_listed(), 45);
  tap_element("Previous Year");
  EXPECT_EQ(year_field(), "1");
  EXPECT_EQ(MoonEventsPanleCont::Year, 1);
}

TEST_F(MoonEventsPanelTest, TheArabicLayoutMirrorsThePanelAndSpeaksArabic) {
  AppSettings::UIElemntsLanguageFlipped = true;
  Commons::main_language = AppLanguage::Arb;
  Commons::UpdateLanguageNumbers();
  ASSERT_NE(open(2024, content::MoonEventsTab::Distance), nullptr);

  auto x_of = [&](const char* path) {
    return find_element(path)->get_component<RectTransform>()->anchored_position.x;
  };
  // The tabs, the close button and the row's columns change sides; the year bar stays.
  EXPECT_GT(x_of("Tabs/Phases"), 0);
  EXPECT_LT(x_of("Tabs/Distance"), 0);
  EXPECT_LT(x_of("Panel/Close"), 0);
  EXPECT_GT(x_of("Content/Selection/Date"), 0);
  EXPECT_GT(x_of("Content/Selection 5/Date"), 0);
  EXPECT_LT(x_of("Content/Selection 5/Grade"), 0);
  EXPECT_LT(x_of("Year Bar/Previous Year"), 0);
  EXPECT_EQ(find_element("Panel/Title/Label")->get_component<engine::Text>()->text,
            ArabicText::arabn("أحداث القمر"));
  // Dates year first in Arabic-Indic digits; the marks in Arabic.
  EXPECT_EQ(text_of(row(0), "Date"), ArabicText::arabn("2024/1/1"));  // apogee 15:27 UTC
  Object* supermoon = nullptr;
  for (int j = 0; j < 27; ++j)
    if (text_of(row(j), "Date") == ArabicText::arabn("2024/10/17")) supermoon = row(j);
  ASSERT_NE(supermoon, nullptr);
  EXPECT_EQ(text_of(supermoon, "Mark"), ArabicText::arabn("ك"));
  EXPECT_EQ(text_of(supermoon, "Grade"), "x\u0662");
}

}  // namespace
}  // namespace qv::test
