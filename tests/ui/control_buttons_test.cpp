// The control buttons pressed in the main scene: what each operation switches, the switch
// counters' A/B rule through real presses, the press that leaves the button, the menu's rest and
// the state the buttons' pictures follow.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/input.h"
#include "engine/core/layers.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "map/campass.h"
#include "map/earth_sript.h"
#include "shell/app_data.h"
#include "shell/app_events.h"
#include "shell/button_switches.h"
#include "shell/commons.h"
#include "shell/native_qor_plugins.h"
#include "sky/cbody_name.h"
#include "tests/ui/controls_fixture.h"
#include "time/time_date.h"
#include "ui/allbutton_cont.h"
#include "ui/button_s.h"

namespace qv::test {
namespace {

using engine::Object;
using engine::Shader;

bool active(const char* name) {
  Object* o = Object::find(name);
  return o && o->active_in_hierarchy();
}

bool on_map(CbodyName body) {
  return EarthSript::Celestial_objects.count(+body) > 0;
}

std::string sprite_name(const char* button) {
  auto* sr = Object::find(button)->get_component<engine::SpriteRenderer>();
  return sr->sprite() ? sr->sprite()->texture()->name() : "";
}

class ControlButtonsTest : public ControlsTest {
 protected:
  void SetUp() override { load(); }
};

// Each button's first press performs its switch's one action and its second press the other, on
// the settings, the map's keywords and the objects it switches.
TEST_F(ControlButtonsTest, EachOperationSwitchesItsTargetsAndTheSecondPressSwitchesThemBack) {
  struct Case {
    const char* button;
    std::function<void()> before;
    std::function<bool()> first;   // true after one press
    std::function<bool()> second;  // true after the second press
  };
  const int wallpaper_starts = NativeQorPlugins::count;
  const Case cases[] = {
      {"Borders Button", [] {}, [] { return Shader::get_global_float("_enableBoarders") == 1; },
       [] { return Shader::get_global_float("_enableBoarders") == 0; }},
      // The unit's switch is the weather view's.
      {"Temperature Button", [] { ButtonSwitches::ShowWeatherFactor = 0; },
       [] {
         // Saved: the record read back from the file says Fahrenheit.
         AppData::TempretureType = 0;
         AppData::LoadData();
         return AppData::TempretureType == 1;
       },
       [] {
         AppData::TempretureType = 1;
         AppData::LoadData();
         ButtonSwitches::ShowWeatherFactor = 1;
         return AppData::TempretureType == 0;
       }},
      {"Venus", [] {},
       [] { return on_map(CbodyName::Venus) && (ButtonS::cbodiesFlgs & ButtonS::kVenus); },
       [] { return !on_map(CbodyName::Venus) && ButtonS::cbodiesFlgs == 0; }},
      {"Saturn", [] {}, [] { return on_map(CbodyName::Saturn) && !on_map(CbodyName::Venus); },
       [] { return !on_map(CbodyName::Saturn); }},
      {"Navigation Button", [] {},
       [] {
         return active("Location Picker") && !active("Compass Button") &&
                Shader::is_keyword_enabled("_Third_Display") && ButtonSwitches::NavigFact == 1;
       },
       [] {
         return !active("Location Picker") && active("Compass Button") &&
                active("Weather Button") && ButtonSwitches::NavigFact == 0;
       }},
      {"Compass Button", [] {},
       [] {
         return active("Compass View") && ButtonSwitches::CompassFactor == 0 &&
                Campass::CampassEnabled && !active("Drag Ring");
       },
       [] {
         return !active("Compass View") && ButtonSwitches::CompassFactor == 1 &&
                !Campass::CampassEnabled && active("Drag Ring");
       }},
      {"Full Screen Button", [] {},
       [] {
         return ButtonSwitches::SecViewIsFull && EarthSript::Render_Earth_black_In_Limit == 600;
       },
       [] {
         const Object& earth = EarthSript::Instance->object();
         const engine::Vec3 p = earth.transform().position();
         return !ButtonSwitches::SecViewIsFull && EarthSript::Render_Earth_black_In_Limit == 0 &&
                !earth.parent() && std::fabs(p.y - 2.13f) < 1e-4f &&
                std::fabs(earth.transform().local_scale().x - EarthSript::EarthInitialScale.x) <
                    1e-4f;
       }},
      {"Reset Button", [] { TimeDate::EngineOffsetHours = 30; },
       [] { return TimeDate::EngineOffsetHours == 0 && Commons::EnableZoom; },
       [] { return TimeDate::EngineOffsetHours == 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    c.before();
    frames(3);  // the layout places a button that just became shown
    press(c.button);
    EXPECT_TRUE(c.first());
    press(c.button);
    EXPECT_TRUE(c.second());
  }
  press("Wallpaper Button");
  EXPECT_EQ(NativeQorPlugins::count, wallpaper_starts + 1);
}

TEST_F(ControlButtonsTest, ThreePressesOfTheModeButtonGiveModesTwoThreeAndOne) {
  engine::Material& earth = *EarthSript::mat;
  const struct {
    int counter;
    const char* global;  // the global keyword on, or none
    const char* local;   // the earth material's keyword on
    float ambiant;
    const char* icon;
  } modes[] = {{2, "_Second_Display", "_night_mode_Light", 0.261f, "Icon Mode 2"},
               {0, "_Third_Display", "_noSunSpot", 0.226f, "Icon Mode 3"},
               {1, nullptr, "_Standerd", 0.226f, "Icon Mode 1"}};
  for (const auto& m : modes) {
    press("Earth Mode Button");
    SCOPED_TRACE(m.local);
    EXPECT_EQ(ButtonSwitches::EarthModeSwitchFactor, m.counter);
    for (const char* g : {"_Second_Display", "_Third_Display"})
      EXPECT_EQ(Shader::is_keyword_enabled(g), m.global && std::string(g) == m.global) << g;
    for (const char* k : {"_Standerd", "_night_mode_Light", "_noSunSpot"})
      EXPECT_EQ(earth.is_keyword_enabled(k), std::string(k) == m.local) << k;
    EXPECT_FLOAT_EQ(earth.get_float("_Ambiant"), m.ambiant);
    EXPECT_EQ(sprite_name("Earth Mode Button"), m.icon);
  }
}

// In compass mode the mode button is the sky dome's switch; the map keeps its display mode.
TEST_F(ControlButtonsTest, InCompassModeTheModeButtonSwitchesTheDomeAndTheMapKeepsItsMode) {
  press("Earth Mode Button");  // mode 2
  press("Compass Button");
  ASSERT_EQ(ButtonSwitches::CompassFactor, 0);
  // From mode 2 the counter runs 3 (neither dome action) → 1, then 2 (dome off) → 0, 1 (on).
  for (int expected : {1, 0, 1}) {
    press("Earth Mode Button");
    EXPECT_EQ(ButtonSwitches::EarthModeSwitchFactor, expected);
    EXPECT_TRUE(Shader::is_keyword_enabled("_Second_Display"));
    EXPECT_TRUE(EarthSript::mat->is_keyword_enabled("_night_mode_Light"));
  }
  EXPECT_EQ(sprite_name("Earth Mode Button"), "Icon Dome On");
  press("Compass Button");
  EXPECT_EQ(ButtonSwitches::CompassFactor, 1);
  EXPECT_TRUE(Shader::is_keyword_enabled("_Second_Display"));
}

// In compass mode the lines button lets the arrow turn instead of the rose, and back.
TEST_F(ControlButtonsTest, InCompassModeTheLinesButtonSwitchesWhatTurns) {
  press("Compass Button");
  ASSERT_TRUE(Campass::CampassEnabled);
  for (bool fixed : {false, true, false}) {
    press("Lines Button");
    EXPECT_EQ(Campass::CompassArrowIsFixed, fixed);
  }
  press("Compass Button");
  EXPECT_FALSE(Campass::CampassEnabled);
}

TEST_F(ControlButtonsTest, APressThatEndsOffTheButtonCallsNothingButRestoresTheTint) {
  auto* sr = Object::find("Earth Mode Button")->get_component<engine::SpriteRenderer>();
  const engine::Color rest = sr->color;
  const engine::Vec2 at = screen_of("Earth Mode Button");
  engine::Input::press_pointer(at);
  frame();
  EXPECT_EQ(sr->color, button("Earth Mode Button")->PresssedColor);
  engine::Input::move_pointer({at.x + 200, at.y + 300});
  frame();
  engine::Input::release_pointer({at.x + 200, at.y + 300});
  frames(2);
  EXPECT_EQ(ButtonSwitches::EarthModeSwitchFactor, 1);
  EXPECT_EQ(sr->color, rest);
}

// A press on a button is the button's: the time wheel under it does not wind.
TEST_F(ControlButtonsTest, APressOnAButtonOverTheRingIsNotTheMaps) {
  const float turn = AppData::viewAngDelta;
  drag(screen_of("Time Button"), screen_of("Eye Track Button"));
  EXPECT_EQ(AppData::viewAngDelta, turn);
  EXPECT_EQ(TimeDate::EngineOffsetHours, 0);
}

// The ring drawn around the disc is where a drag turns the map, not where it winds time.
TEST_F(ControlButtonsTest, ADragAlongTheDrawnRingTurnsTheMap) {
  Object* ring = Object::find("Drag Ring");
  const engine::Vec3 c = ring->transform().position();
  const float r = ring->get_component<engine::SpriteRenderer>()->sprite()->bounds().size().x / 2;
  engine::Camera* cam = engine::Camera::main();
  auto at = [&](float deg) {
    const float a = deg * 3.14159265f / 180;
    // In the middle of the band, which is drawn from 88 % of its outer radius out.
    const float rr = r * 0.94f;
    return cam->world_to_screen_point({c.x + rr * std::cos(a), c.y + rr * std::sin(a), 0}).xy();
  };
  const float turn = AppData::viewAngDelta;
  engine::Input::press_pointer(at(0));
  frame();
  for (int deg = 5; deg <= 40; deg += 5) {
    engine::Input::move_pointer(at(static_cast<float>(deg)));
    frame();
  }
  engine::Input::release_pointer(at(40));
  frames(3);
  EXPECT_GT(std::fabs(AppData::viewAngDelta - turn), 10);
  EXPECT_EQ(TimeDate::EngineOffsetHours, 0);
}

TEST_F(ControlButtonsTest, TwoMenuPressesWithinARestActOnce) {
  press("hide hud");
  press("hide hud");  // 4 frames later, well within 0.3 s
  EXPECT_EQ(ButtonSwitches::expandbtn_factor, 1);
  frames(20);
  press("hide hud");
  EXPECT_EQ(ButtonSwitches::expandbtn_factor, 0);
}

TEST_F(ControlButtonsTest, TheFeedbackAnimationStartsFromTheRestScaleEveryTime) {
  ButtonS::Instance = button("Share Button");
  const float rest = ButtonS::Instance->RestScale();
  for (int i = 0; i < 5; ++i)
    ButtonS::Call("ButtonFeedBackAnim", "0");
  EXPECT_FLOAT_EQ(ButtonS::Instance->transform().local_scale().x, rest * 1.5f);
  ButtonS::Call("ButtonFeedBackAnim", "1");
  EXPECT_FLOAT_EQ(ButtonS::Instance->transform().local_scale().x, 0.15f);
}

// The Moon events panel opens through the window queue, which its own close button goes through.
TEST_F(ControlButtonsTest, TheMoonEventsPanelOpensThroughTheWindowQueue) {
  press("Moon Events Button");
  ASSERT_EQ(WindowOverlayController::WindowsOverlaysQueue.size(), 1u);
  EXPECT_TRUE(Commons::DisableAllTouchControl);
  frames(30);
  EXPECT_TRUE(WindowOverlayController::IsActive);
  WindowOverlayController::EjectWindow();
  frames(60);
  EXPECT_TRUE(WindowOverlayController::WindowsOverlaysQueue.empty());
  EXPECT_FALSE(Commons::DisableAllTouchControl);
}

// The rise/set button's selection mark lights while its window is open and fades back once the
// window is closed, whichever way it is closed.
TEST_F(ControlButtonsTest, TheRiseSetButtonsMarkFadesBackWhenItsWindowCloses) {
  auto mark = [] {
    Object* bg = Object::find("Rise Set Button")->child(0);
    return bg->get_component<engine::SpriteRenderer>()->color.a;
  };
  const float rest = mark();
  for (const char* close : {"Panel/Close", "Panel/Done", "the back key"}) {
    SCOPED_TRACE(close);
    press("Rise Set Button");
    frames(40);
    ASSERT_TRUE(WindowOverlayController::IsActive);
    EXPECT_GT(std::fabs(mark() - rest), 0.5f);  // lit
    if (std::string(close) == "the back key") {
      engine::Input::press_key(engine::Key::Escape);
      frame();
      engine::Input::release_key(engine::Key::Escape);
    } else {
      tap_element(close);
    }
    frames(90);
    EXPECT_FALSE(WindowOverlayController::IsActive);
    EXPECT_NEAR(mark(), rest, 0.05f);
  }
}

TEST_F(ControlButtonsTest, TheChangingButtonsFollowTheTimeShift) {
  TimeDate::EngineOffsetHours = 5;
  AppEvents::OnTime_Changed();
  EXPECT_TRUE(AllbuttonCont::AllowNoteAdding);
  const std::string shifted = sprite_name("Reset Button");
  TimeDate::EngineOffsetHours = -5;
  AppEvents::OnTime_Changed();
  EXPECT_FALSE(AllbuttonCont::AllowNoteAdding);
  EXPECT_EQ(sprite_name("Reset Button"), shifted);
  TimeDate::EngineOffsetHours = 0;
  AppEvents::OnTime_Changed();
  EXPECT_NE(sprite_name("Reset Button"), shifted);
}

TEST_F(ControlButtonsTest, AnUnknownOperationIsRefused) {
  EXPECT_FALSE(ButtonS::Call("NoSuchThing"));
  EXPECT_NE(ButtonS::Find("ShowWeahter"), nullptr);
}

}  // namespace
}  // namespace qv::test
