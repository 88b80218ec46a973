// The sample window as its builder makes it and a person uses it: the list follows the typed year,
// the status line follows the toggles, a year outside the calendar keeps what was shown.
#include "ui/sample_window.h"

#include <gtest/gtest.h>

#include "content/demo/ui_demo_scene.h"
#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "shell/shell_state.h"
#include "sky/astro_main.h"
#include "tests/support/scene_test.h"

namespace qv::test {
namespace {

using engine::Input;
using engine::Object;

// Drives the window through simulated typing, key presses and taps, then reads the labels back by
// element path, so the checks cover what the scene shows as well as the component's own year.
class SampleWindowTest : public SceneTest {
 protected:
  // The shared state and input are cleared before the scene loads, and one frame runs before the
  // window is looked up.
  SampleWindowTest() {
    ShellState::Reset();
    Input::reset();
    engine::Application::set_screen(540, 1080);
    content::register_ui_demo_scene();
    engine::SceneManager::load_scene(content::kUiDemoScene);
    frame();
    window = Object::find("Window")->get_component<SampleWindow>();
  }
  ~SampleWindowTest() override { Input::reset(); }

  // Rows count from 1; a row that does not exist gives an empty string, but an existing one must
  // have a Label child.
  std::string row_text(int n) {
    Object* row = find_element("Content/Row " + std::to_string(n));
    return row ? row->transform().find("Label")->object().get_component<engine::Text>()->text : "";
  }
  std::string status() { return find_element("Status/Label")->get_component<engine::Text>()->text; }
  // Return is held for one frame and released in the next, so a second call in the same test is a
  // new key press.
  void enter_year(const std::string& year) {
    type_text("Year", year);
    Input::press_key(engine::Key::Return);
    frame();
    Input::release_key(engine::Key::Return);
    frame();
  }
  // The ASSERT leaves this helper before front() and back() could touch an empty list.
  void expect_year_listed(int year) {
    const auto phases = AstroMain::GetMoonPhaseEvents(year);
    ASSERT_FALSE(phases.empty());
    EXPECT_EQ(window->ShownYear(), year);
    EXPECT_EQ(row_text(1), SampleWindow::PhaseRow(phases.front()));
    const int n = static_cast<int>(phases.size());
    EXPECT_EQ(row_text(n), SampleWindow::PhaseRow(phases.back()));
    // After 2024 with 50 rows, 2025 fills 49, so Row 50 must be gone.
    EXPECT_EQ(Object::find("Row " + std::to_string(n + 1)), nullptr) << "a row left from before";
  }

  SampleWindow* window = nullptr;
};

TEST_F(SampleWindowTest, ListsTheTypedYearsPhasesAndNamesTheChosenToggle) {
  // Until a year is typed, the device clock's (the fixture's 2024).
  expect_year_listed(2024);
  EXPECT_EQ(row_text(1), "2024/01/04  03:30 UTC   Last Quarter");  // USNO: 03:30
  EXPECT_EQ(status(), "2024: 50 Moon phases  ·  Moon");

  enter_year("2025");
  expect_year_listed(2025);
  tap_element("Planets");
  EXPECT_EQ(status(), "2025: 49 Moon phases  ·  Planets");
}

TEST_F(SampleWindowTest, AYearOutsideTheCalendarKeepsTheListAndClearGoesBackToNow) {
  enter_year("2025");
  // The rejected year adds its message to the status line, while the count and rows stay those of
  // 2025.
  enter_year("12345");
  expect_year_listed(2025);
  EXPECT_EQ(status(), "2025: 49 Moon phases  ·  Moon  ·  no year 12345: type one from 1 to 9999");

  tap_element("Clear");
  expect_year_listed(2024);
  EXPECT_EQ(find_element("Year")->get_component<engine::InputField>()->text(), "");
}

}  // namespace
}  // namespace qv::test
