// The tutorial: its pages queued in their order behind the intro, each page's button closing it,
// the page made from child 6 ending the tutorial and saving that it was seen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "shell/app_data.h"
#include "shell/app_settings.h"
#include "shell/commons.h"
#include "tests/ui/controls_fixture.h"
#include "ui/tutorial_script.h"
#include "ui/window_overlay_controller.h"

namespace qv::test {
namespace {

using engine::Object;

class TutorialTest : public ControlsTest {
 protected:
  void SetUp() override {
    load();
    // A template of an intro and six pages, each with its button as second child.
    tutorial = Object::create("Tutorial Template");
    for (int i = 0; i <= 6; ++i) {
      Object* page = Object::create("Page " + std::to_string(i), tutorial);
      page->add_component<engine::RectTransform>();
      Object::create("Picture", page)->add_component<engine::RectTransform>();
      Object* b = Object::create("Button", page);
      b->add_component<engine::RectTransform>();
      b->add_component<engine::Button>();
    }
    tutorial->set_active(false);
    script = Object::create("Tutorial")->add_component<tutorialScript>();
    script->Template = tutorial;
    frame();
  }
  std::vector<std::string> queued() const {
    std::vector<std::string> names;
    for (Object* w : WindowOverlayController::WindowsOverlaysQueue)
      names.push_back(w->name());
    return names;
  }
  void click_front() {
    Object* front = WindowOverlayController::WindowsOverlaysQueue.front();
    front->child(1)->get_component<engine::Button>()->on_click.invoke();
  }
  // Runs until the shown window has gone and the next one (after its delay) shows.
  void run_to_next() { frames(60 * 5); }

  Object* tutorial = nullptr;
  tutorialScript* script = nullptr;
};

TEST_F(TutorialTest, PagesShowInTheirOrderAndTheSixthEndsTheTutorial) {
  EXPECT_TRUE(Commons::DontDisturb);
  EXPECT_FALSE(Commons::EnableZoom);
  AppData::FirstTimePlayingQ = 0;
  WindowOverlayController::AddWindow(*tutorial->child(0), 0);  // the intro, as the shell opens it
  frames(30);
  script->TutRolling();
  EXPECT_EQ(queued(), (std::vector<std::string>{"Page 0:0", "Page 1:0", "Page 2:4", "Page 3:4",
                                                "Page 5:4", "Page 6:4", "Page 4:4"}));
  frames(60);
  // Page by page: 1, 2, 3, 5 close; 6 ends the tutorial; 4 still follows.
  for (const char* page : {"Page 1:0", "Page 2:4", "Page 3:4", "Page 5:4"}) {
    ASSERT_EQ(queued().front(), page);
    click_front();
    run_to_next();
  }
  ASSERT_EQ(queued().front(), "Page 6:4");
  EXPECT_TRUE(Commons::DontDisturb);
  click_front();
  EXPECT_FALSE(Commons::DontDisturb);
  EXPECT_TRUE(Commons::EnableZoom);
  EXPECT_FALSE(AppSettings::LayoutMenuIsShowing);
  AppData::FirstTimePlayingQ = 0;
  AppData::LoadData();
  EXPECT_EQ(AppData::FirstTimePlayingQ, 1);  // saved
  run_to_next();
  ASSERT_EQ(queued(), std::vector<std::string>{"Page 4:4"});
  click_front();
  run_to_next();
  EXPECT_TRUE(queued().empty());
}

}  // namespace
}  // namespace qv::test
