// The interface toolkit's sample window (qorvane --demo-ui) driven by input scripts, as
// --input-script drives it, and read back as --dump-ui writes it. Logic only: no GL, Input fed
// directly. The window is known by its elements' names alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "content/demo/ui_demo_scene.h"
#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/harness/input_feed.h"
#include "engine/harness/script_player.h"
#include "engine/harness/ui_snapshot.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"
#include "tests/support/scene_test.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;
using engine::UiSnapshot;

class UiDemoScriptTest : public SceneTest {
 protected:
  UiDemoScriptTest() {
    folder_ = fs::temp_directory_path() / ("qv_ui_demo_script_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    engine::Application::set_persistent_data_path(folder_.string());
    engine::Application::set_screen(540, 1080);  // the app's window
    content::register_ui_demo_scene();
    engine::SceneManager::load_scene(content::kUiDemoScene);
    frame();
  }
  ~UiDemoScriptTest() override {
    world.reset();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  // Plays the script to its end; returns the error that stopped it, if any.
  std::string play(const std::string& text) {
    engine::InputScript script = engine::InputScript::parse(text);
    if (!script.error.empty()) return script.error;
    engine::InputFeed feed;
    engine::ScriptPlayer player(std::move(script), feed);
    for (int n = 0; n < 10'000 && player.before_frame(); ++n) {
      frame();
      if (player.finished()) break;
    }
    return player.error();
  }

  // The dump's entry for the element with that name or path tail.
  static nlohmann::json entry(const std::string& name) {
    UiSnapshot ui = UiSnapshot::take();
    UiSnapshot::Found found = ui.find(name);
    EXPECT_NE(found.element, nullptr) << found.error;
    if (!found.element) return {};
    for (auto& e : nlohmann::json::parse(ui.json()))
      if (e["path"] == found.element->path) return e;
    ADD_FAILURE() << found.element->path << " is not in the dump";
    return {};
  }

  fs::path folder_;
};

TEST_F(UiDemoScriptTest, AScriptTypesAYearAndPicksPlanetsAndTheDumpShowsBoth) {
  ASSERT_EQ(entry("Toggles/Moon")["on"], true);  // the window starts on the Moon
  EXPECT_EQ(play("# type a year and pick the planets\n"
                 "tap \"Year\"\n"
                 "type \"2024\"\n"
                 "key return\n"
                 "tap \"Planets\"   # the third toggle\n"),
            "");
  nlohmann::json year = entry("Window/Year");
  EXPECT_EQ(year["kind"], "input_field");
  EXPECT_EQ(year["text"], "2024");
  EXPECT_EQ(year["focused"], false);  // return ended the edit
  EXPECT_EQ(entry("Window/Year/Text")["text"], "2024");
  EXPECT_EQ(entry("Toggles/Planets")["kind"], "toggle");
  EXPECT_EQ(entry("Toggles/Planets")["on"], true);
  EXPECT_EQ(entry("Toggles/Moon")["on"], false);
  EXPECT_EQ(entry("Toggles/Sun")["on"], false);
  EXPECT_EQ(entry("Toggles/Planets")["interactable"], true);
}

TEST_F(UiDemoScriptTest, EditingKeysInAScriptEditTheFocusedField) {
  struct Case {
    const char* script;
    const char* text;
  };
  // Each case ends its edit, so the next one's tap focuses the field afresh, all of it selected
  // (a tap on a field still focused would only have kept the caret where it was).
  const Case cases[] = {
      {"tap Year\ntype 2024\nkey backspace\nkey return", "202"},
      {"tap Year\nkey 1\nkey 9\nkey return", "19"},
      {"tap Year\ntype 12\nkey left\nkey 3\nkey return", "132"},
      {"tap Year\ntype 1999\nkey home\nkey delete\nkey 2\nkey return", "2999"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(play(c.script), "") << c.script;
    EXPECT_EQ(entry("Window/Year")["text"], c.text) << c.script;
  }
}

TEST_F(UiDemoScriptTest, TheFixtureFindsTypesAndTapsByNameAsAScriptDoes) {
  type_text("Year", "1999");
  engine::Object* year = find_element("Window/Year");
  ASSERT_NE(year, nullptr);
  auto* field = year->get_component<engine::InputField>();
  EXPECT_EQ(field->text(), "1999");
  EXPECT_TRUE(field->is_focused());
  // A tap on a toggle takes the focus away, and switches the toggle on.
  tap_element("Sun");
  EXPECT_TRUE(find_element("Toggles/Sun")->get_component<engine::Toggle>()->is_on());
  EXPECT_FALSE(field->is_focused());
  // Focused afresh by its tap, the field's text is replaced by what is typed.
  type_text(year, "2001");
  EXPECT_EQ(field->text(), "2001");
}

TEST_F(UiDemoScriptTest, ATapOnANameTheWindowDoesNotHaveStopsAtItsLine) {
  EXPECT_EQ(play("tap \"Year\"\ntype \"2024\"\ntap \"Weather Button\"\ntap \"Planets\""),
            "line 3: no element of the interface is named \"Weather Button\"");
  EXPECT_EQ(entry("Window/Year")["text"], "2024");   // the lines before it ran
  EXPECT_EQ(entry("Toggles/Planets")["on"], false);  // the ones after it did not
}

}  // namespace
}  // namespace qv::test
