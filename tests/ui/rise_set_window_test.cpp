// The rise and set window at fixed moments and places: its rows against the kernel's event search
// (as `qoraa riseset` lists it) in the displayed zone, the bodies that never rise or set, the
// readouts of where the body stands, the body toggles and show buttons, and the Arabic window.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "map/celestial_visualizer.h"
#include "map/earth_sript.h"
#include "shell/app_settings.h"
#include "shell/commons.h"
#include "sky/c_body.h"
#include "sky/shown_sky.h"
#include "tests/ui/dialog_fixture.h"
#include "ui/text/arabic_text.h"
#include "ui/text/number_format.h"
#include "ui/window_dialog.h"

namespace qv::test {
namespace {

using engine::Object;

class RiseSetWindowTest : public DialogTest {
 protected:
  RiseSetWindowTest() {
    AppData::_12HTimeFormat = 1;  // 24-hour texts
    pin(21.4225f, 39.8262f);      // Mecca
  }
  // Opens the window with `body` tracked.
  void open_for(CbodyName body) {
    CelestialVisualizer::PickCbodyBody(true, +body);
    open(WindowDialogType::RiseSetTimes);
  }
  engine::Toggle* toggle(const std::string& body) {
    Object* o = find_element("Bodies/" + body);
    return o ? o->get_component<engine::Toggle>() : nullptr;
  }
  const engine::Sprite* icon(const std::string& body) {
    return find_element("Bodies/" + body + "/Show")->get_component<engine::Image>()->sprite;
  }
};

// 2024-03-20 12:00 UTC at Mecca, from `qoraa riseset --body sun --lat 21.4225 --lon 39.8262 --at
// 2024-03-20T12:00:00Z --tz Asia/Riyadh`: set 15:33:41Z at 270.7°, rise 03:24:58Z at 89.4°,
// transit 09:27:50Z at 180.1°. The rows show the minute in the clock's zone, the azimuth rounded
// and its compass point.
TEST_F(RiseSetWindowTest, TheSunsRowsInEachDisplayedZone) {
  clock_at(2024, 3, 20, 12, 0);
  struct Case {
    int zone_setting;
    const char *rise, *transit, *set;
  } cases[] = {
      {1, "03:24         °89  E", "09:27         °180  S", "15:33         °271  W"},
      {2, "06:24         °89  E", "12:27         °180  S", "18:33         °271  W"},
  };
  for (const Case& c : cases) {
    AppData::TimeZone = c.zone_setting;
    open_for(CbodyName::Sun);
    EXPECT_TRUE(toggle("Sun")->is_on());
    EXPECT_EQ(text("rise"), c.rise) << "zone setting " << c.zone_setting;
    EXPECT_EQ(text("zenithT"), c.transit);
    EXPECT_EQ(text("set"), c.set);
    tap_element("Done");
    run_until_closed();
  }
}

// Where the Sun stands at that moment (`qoraa observer`: altitude 47.2815°, azimuth 245.1257°,
// RA 0.022512 h, Dec +0.14654°), and the place it stands in the zenith: its declination north and
// the longitude its right ascension meets the sidereal time at.
TEST_F(RiseSetWindowTest, TheReadoutsOfWhereTheBodyStands) {
  clock_at(2024, 3, 20, 12, 0);
  open_for(CbodyName::Sun);
  EXPECT_EQ(text("altAzim"), "47.3°     245.1° SW");
  // Below one degree north the declination is still signed +.
  EXPECT_EQ(text("ra dcl"), "0h 1m 21.0s      +0° 8' 47.0\"");
  const std::string zenith = text("zenithL");
  ASSERT_EQ(zenith.substr(0, 11), "0.15°     ");
  const double gst = TimeDate::GreenwitchSiderealtime * 15;
  const double lon = std::remainder(0.022512 * 15 - gst, 360.0);
  EXPECT_NEAR(std::stod(zenith.substr(11)), lon, 0.02) << zenith;
}

// Half a day after the September equinox the Sun is 5' south: the minus sign comes from the
// declination although its whole degrees are 0.
TEST_F(RiseSetWindowTest, ADeclinationJustSouthOfTheEquatorIsSignedMinus) {
  clock_at(2024, 9, 22, 18, 0);
  open_for(CbodyName::Sun);
  EXPECT_THAT(text("ra dcl"), ::testing::EndsWith("      -0° 5' 7.0\""));
}

// Longyearbyen (78.22° N): at the June solstice the Sun neither rises nor sets but transits; at
// the December one it stays below the horizon.
TEST_F(RiseSetWindowTest, PolarSummerAndPolarNight) {
  pin(78.2232f, 15.6267f);
  AppData::TimeZone = 1;
  clock_at(2024, 6, 21, 12, 0);
  open_for(CbodyName::Sun);
  EXPECT_EQ(text("rise"), "Always above the horizon");
  EXPECT_EQ(text("set"), "Always above the horizon");
  EXPECT_EQ(text("zenithT"), "10:59         °180  S");  // qoraa: 2024-06-22T10:59:35Z
  tap_element("Done");
  run_until_closed();

  clock_at(2024, 12, 21, 12, 0);
  open_for(CbodyName::Sun);
  EXPECT_EQ(text("rise"), " Always below the horizon");
  EXPECT_EQ(text("set"), " Always below the horizon");
  EXPECT_EQ(text("zenithT"), "10:56         °180  S");
}

// Rows with no event of their kind: above or below the horizon only when both transits agree;
// otherwise (or with no transits at all) a dash, never an empty or an old text.
TEST_F(RiseSetWindowTest, RowsWithoutTheirEvent) {
  using RTS = QorAA::RiseTransitSetDetailsType;
  auto event = [](RTS type, double altitude) {
    QorAA::RiseTransSetInfo e{};
    e.RiseSetTransit_TYPE = static_cast<int32_t>(type);
    e.altitude = altitude;
    return e;
  };
  struct Case {
    double zenith, nadir;
    const char* row;
  } cases[] = {{35, 12, "Always above the horizon"},
               {-10, -34, " Always below the horizon"},
               {20, -30, "—"},
               {0, 0, "—"}};
  for (const Case& c : cases)
    EXPECT_EQ(WindowDialog::BringInfo({event(RTS::Zenith, c.zenith), event(RTS::Nadir, c.nadir)},
                                      RTS::Rise),
              c.row)
        << c.zenith << " / " << c.nadir;
  EXPECT_EQ(WindowDialog::BringInfo({}, RTS::Set), "—");
}

TEST(CompassPoints, NearestPointWithTiesToTheEarlierOfNSEWNESENWSW) {
  struct Case {
    double azimuth;
    const char* point;
  } cases[] = {{0, "N"},     {180, "S"},  {100, "E"},   {200, "S"},    {210, "SW"},
               {22.5, "N"},  {67.5, "E"}, {337.5, "N"}, {112.5, "E"},  {157.5, "S"},
               {292.5, "W"}, {360, "N"},  {-45, "NW"},  {315.1, "NW"}, {247.5, "W"}};
  for (const Case& c : cases)
    EXPECT_EQ(WindowDialog::GetDirSymbole(c.azimuth), c.point) << c.azimuth;
}

TEST(BodyToggles, IndexesAndBodiesMapOneToOne) {
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(WindowDialog::CbodyToIndex(WindowDialog::IndexToCbody(i)), i);
  EXPECT_EQ(WindowDialog::IndexToCbody(0), CbodyName::Sun);
  EXPECT_EQ(WindowDialog::CbodyToIndex(CbodyName::Mercury), 5);
  EXPECT_THROW(WindowDialog::CbodyToIndex(CbodyName::Uranus), std::invalid_argument);
  EXPECT_THROW(WindowDialog::IndexToCbody(7), std::invalid_argument);
}

// The tracked body's toggle is on at opening with every readout filled; a body the window has no
// toggle for (Uranus) leaves the toggle last chosen.
TEST_F(RiseSetWindowTest, OpensOnTheTrackedBody) {
  clock_at(2024, 3, 20, 12, 0);
  open_for(CbodyName::Moon);
  EXPECT_TRUE(toggle("Moon")->is_on());
  EXPECT_FALSE(toggle("Sun")->is_on());
  for (const char* row : {"rise", "set", "zenithT", "altAzim", "zenithL", "ra dcl"})
    EXPECT_NE(text(row), "") << row;
  tap_element("Bodies/Sun");
  EXPECT_EQ(WindowDialog::CurrenToggle, 0);
  tap_element("Done");
  run_until_closed();

  ShownSky::CurrentPhysicalObject = +CbodyName::Uranus;
  open(WindowDialogType::RiseSetTimes);
  EXPECT_TRUE(toggle("Sun")->is_on());
  EXPECT_NE(text("rise"), "");
}

// A body hidden on the map shows the hidden icon; choosing it puts it on the map (the icon back
// to shown), and the change of toggles updates the window once although the group notifies twice.
TEST_F(RiseSetWindowTest, ChoosingAHiddenBodyPutsItOnTheMapOnce) {
  clock_at(2024, 3, 20, 12, 0);
  open_for(CbodyName::Sun);
  ASSERT_FALSE(EarthSript::Celestial_objects.contains(+CbodyName::Mars));
  const engine::Sprite* shown = icon("Sun");
  const engine::Sprite* hidden = icon("Mars");
  EXPECT_NE(shown, hidden);

  tap_element("Bodies/Mars");
  EXPECT_TRUE(EarthSript::Celestial_objects.contains(+CbodyName::Mars));
  EXPECT_EQ(icon("Mars"), shown);
  EXPECT_EQ(WindowDialog::CurrenToggle, 3);
  EXPECT_EQ(ShownSky::CurrentPhysicalObject, +CbodyName::Mars);
  EXPECT_THAT(text("set"), ::testing::HasSubstr(":"));

  // The group tells Mars's toggle it went off, then the Moon's that it went on, as a tap does.
  const int64_t computed = CBody::observer_computations;
  toggle("Moon")->set_is_on(true);
  EXPECT_EQ(CBody::observer_computations - computed, 1) << "the window was updated more than once";
  EXPECT_EQ(WindowDialog::CurrenToggle, 1);
}

// A show button of another body than the chosen one switches that body on and off the map with
// its icon; the chosen body's own show button does nothing.
TEST_F(RiseSetWindowTest, ShowButtonsSwitchOtherBodies) {
  open_for(CbodyName::Sun);
  const engine::Sprite* hidden = icon("Saturn");
  tap_element("Bodies/Saturn/Show");
  EXPECT_TRUE(EarthSript::Celestial_objects.contains(+CbodyName::Saturn));
  EXPECT_NE(icon("Saturn"), hidden);
  tap_element("Bodies/Saturn/Show");
  frame();
  EXPECT_FALSE(EarthSript::Celestial_objects.contains(+CbodyName::Saturn));
  EXPECT_EQ(icon("Saturn"), hidden);
  EXPECT_TRUE(toggle("Sun")->is_on());

  const engine::Sprite* sun = icon("Sun");
  tap_element("Bodies/Sun/Show");
  EXPECT_EQ(icon("Sun"), sun);
}

// The Moon events button queues the Moon events panel and closes the window; the panel shows
// once the window is gone.
TEST_F(RiseSetWindowTest, TheMoonEventsButtonOpensThePanelAfterTheWindow) {
  Object* holder = Object::create("Moon Event Cal");
  holder->set_active(false);
  Object* panel = Object::create("Moon Events Panel", holder);
  panel->add_component<engine::RectTransform>();
  AppSettings::MoonEventCalobj = holder;
  open_for(CbodyName::Moon);
  tap_element("Moon Events");
  ASSERT_EQ(WindowOverlayController::WindowsOverlaysQueue.size(), 2u);
  Object* queued = WindowOverlayController::WindowsOverlaysQueue.back();
  EXPECT_EQ(queued->name(), "Moon Events Panel:0");
  EXPECT_FALSE(queued->active_self());
  run_until_closed();
  frame();
  EXPECT_TRUE(queued->active_self());
  EXPECT_TRUE(WindowOverlayController::IsActive);
}

// The Arabic window: the rows read right to left (the compass point, the azimuth in Arabic digits,
// the time), right-aligned; the buttons mirrored; the always-above text in Arabic.
TEST_F(RiseSetWindowTest, TheArabicWindow) {
  AppSettings::UIElemntsLanguageFlipped = true;
  Commons::main_language = AppLanguage::Arb;
  Commons::UpdateLanguageNumbers();
  AppData::TimeZone = 2;
  clock_at(2024, 3, 20, 12, 0);
  open_for(CbodyName::Sun);
  const std::string rise = text("rise");
  EXPECT_EQ(rise, ArabicText::arabic_symbols("E") + " " + ArabicText::ArabicDegree(89.368) +
                      "       " + Commons::Numbers[6] + ":" + Commons::Numbers[24]);
  EXPECT_EQ(find_element("rise")->get_component<engine::Text>()->alignment,
            engine::TextAnchor::UpperRight);
  EXPECT_THAT(text("altAzim"), ::testing::StartsWith(ArabicText::arabic_symbols("SW") + "  "));
  EXPECT_THAT(text("ra dcl"), ::testing::HasSubstr("+" + ArabicText::arabn("°0.00")));
  EXPECT_LT(find_element("Done")->get_component<engine::RectTransform>()->anchored_position.x, 0);
  EXPECT_EQ(text("Title/Label"), ArabicText::arabn("الشروق والغروب"));
  tap_element("Done");
  run_until_closed();

  pin(78.2232f, 15.6267f);
  clock_at(2024, 6, 21, 12, 0);
  open_for(CbodyName::Sun);
  EXPECT_EQ(text("rise"), ArabicText::arabn("دائما فوق الأفق"));
}

}  // namespace
}  // namespace qv::test
