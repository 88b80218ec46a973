// The window queue as the windows use it: one window at a time in the order they were added, each
// after its own delay counted from the ejection before it, the map's touch off while one shows,
// ejections that cannot take away a window nobody saw, and the Arabic mirror of a showing window.
#include "ui/window_overlay_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/core/object_ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "shell/app_settings.h"
#include "shell/commons.h"
#include "tests/support/scene_test.h"
#include "ui/text/arabic_text.h"
#include "ui/text/ui_text_sink.h"
#include "ui/ui_state.h"

namespace qv::test {
namespace {

using engine::Object;
using engine::RectTransform;

class WindowQueueTest : public SceneTest {
 protected:
  WindowQueueTest() {
    UiState::Reset();
    engine::Application::set_screen(540, 1080);
    Object* layer = Object::create("Window Overlay");
    layer->add_component<engine::Canvas>();
    layer->add_component<RectTransform>();
    Object* windows = Object::create("Windows", layer);
    windows->add_component<RectTransform>()->stretch_to_parent();
    windows->add_component<engine::CanvasGroup>();
    layer->add_component<WindowOverlayController>();
    templates = Object::create("Templates", layer);
    templates->set_active(false);
    page = make_template("Page");
    frame();
  }
  ~WindowQueueTest() override { UiState::Reset(); }

  Object* make_template(const std::string& name) {
    Object* t = Object::create(name, templates);
    t->add_component<RectTransform>()->stretch_to_parent();
    Object* side = Object::create("Side", t);
    side->set_tag("FlipUI");
    side->add_component<RectTransform>()->anchored_position = {120, 0};
    return t;
  }
  static float alpha() { return WindowOverlayController::canvasGroup->alpha; }
  static bool shown(Object* w) { return w->active_self() && WindowOverlayController::IsActive; }
  // Closes the shown window and runs frames until it is gone.
  void close_shown() {
    WindowOverlayController::EjectWindow();
    for (int i = 0; i < 120 && WindowOverlayController::IsActive; ++i)
      frame();
    ASSERT_FALSE(WindowOverlayController::IsActive) << "the fade-out never ended";
  }
  // Frames of 0.1 s for `seconds`.
  void wait(double seconds) { frames(static_cast<int>(seconds * 10 + 0.5), 0.1); }

  Object* templates = nullptr;
  Object* page = nullptr;
};

TEST_F(WindowQueueTest, ShowsTheFrontWindowAfterItsDelayAndFadesItIn) {
  Object* w = WindowOverlayController::AddWindow(*page, 0);
  ASSERT_NE(w, nullptr);
  const engine::ObjectRef ref = w;
  EXPECT_EQ(w->name(), "Page:0");
  EXPECT_FALSE(w->active_self());
  frame();
  EXPECT_TRUE(shown(w));
  EXPECT_TRUE(Commons::DisableAllTouchControl);
  EXPECT_LT(alpha(), 0.5f);  // fading in
  wait(1);
  EXPECT_GT(alpha(), 0.99f);

  close_shown();
  frame();
  EXPECT_FALSE(ref.get()) << "the closed window is destroyed";
  EXPECT_FALSE(Commons::DisableAllTouchControl);
  EXPECT_LT(alpha(), 0.01f);
}

// The tutorial's way: six pages added at once, the first at once, each next one 4 s after the
// one before it was closed, the map touchable between them.
TEST_F(WindowQueueTest, WindowsAddedTogetherShowOneAfterAnotherEachAfterItsDelay) {
  std::vector<Object*> pages = {WindowOverlayController::AddWindow(*page, 0)};
  for (int i = 1; i < 6; ++i)
    pages.push_back(WindowOverlayController::AddWindow(*page, 4));
  EXPECT_EQ(pages[1]->name(), "Page:4");
  frame();
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(shown(pages[i])) << "page " << i;
    for (int j = i + 1; j < 6; ++j)
      EXPECT_FALSE(pages[j]->active_self()) << "page " << j << " while " << i << " shows";
    close_shown();
    if (i == 5) break;
    wait(3.8);
    EXPECT_FALSE(pages[i + 1]->active_self()) << "page " << i + 1 << " before its delay";
    EXPECT_FALSE(Commons::DisableAllTouchControl);
    wait(0.4);
  }
  EXPECT_TRUE(WindowOverlayController::WindowsOverlaysQueue.empty());
}

TEST_F(WindowQueueTest, AWindowAddedDuringAFadeOutShowsAfterTheEjection) {
  const engine::ObjectRef first = WindowOverlayController::AddWindow(*page, 0);
  wait(1);
  WindowOverlayController::EjectWindow();
  frame();
  Object* next = WindowOverlayController::AddWindow(*page, 0);
  for (int i = 0; i < 120 && first.get(); ++i) {
    EXPECT_FALSE(next->active_self()) << "shown while the window before it fades out";
    frame();
  }
  frame();
  EXPECT_TRUE(shown(next));
}

// A close button pressed twice while its window fades out closes that window only; an ejection
// with no window shown (in a delay, or with an empty queue) takes nothing away.
TEST_F(WindowQueueTest, EjectingClosesOnlyAShownWindow) {
  WindowOverlayController::EjectWindow();  // empty queue
  frame();
  WindowOverlayController::AddWindow(*page, 0);
  Object* second = WindowOverlayController::AddWindow(*page, 0);
  wait(1);
  WindowOverlayController::EjectWindow();
  frame();
  WindowOverlayController::EjectWindow();
  wait(2);
  ASSERT_EQ(WindowOverlayController::WindowsOverlaysQueue.size(), 1u);
  EXPECT_TRUE(shown(second));
  EXPECT_GT(alpha(), 0.99f);

  close_shown();
  Object* late = WindowOverlayController::AddWindow(*page, 2);
  wait(1);
  WindowOverlayController::EjectWindow();  // during its delay
  wait(1.5);
  EXPECT_TRUE(shown(late));
}

// A window added behind the shown one is armed once it reaches the front, whatever shows were
// given up before: the later of two windows queued behind a shown one cannot block the earlier.
TEST_F(WindowQueueTest, TheNewFrontIsArmedAtEveryEjection) {
  WindowOverlayController::AddWindow(*page, 0);
  frame();
  Object* b = WindowOverlayController::AddWindow(*page, 1);
  wait(2);  // b's delay would have run out while a shows
  Object* c = WindowOverlayController::AddWindow(*page, 5);
  close_shown();
  EXPECT_FALSE(b->active_self());
  wait(1.2);
  EXPECT_TRUE(shown(b));
  EXPECT_FALSE(c->active_self());
  close_shown();
  wait(4.8);
  EXPECT_FALSE(c->active_self());
  wait(0.4);
  EXPECT_TRUE(shown(c));
}

// In the Arabic layout each copy is mirrored once as it shows: its "FlipUI" objects at their
// negated x, its Arabic texts on (and their English texts back when switched off again).
TEST_F(WindowQueueTest, TheArabicLayoutMirrorsEachWindowAsItShows) {
  Object* label = Object::create("Caption", page);
  label->add_component<RectTransform>();
  label->add_component<engine::Text>()->text = "Rise";
  label->add_component<UiTextSink>();
  auto* arabic = label->add_component<ArabicText>();
  arabic->text = "الشروق";
  arabic->set_enabled(false);
  AppSettings::UIElemntsLanguageFlipped = true;

  for (int n = 0; n < 2; ++n) {
    Object* w = WindowOverlayController::AddWindow(*page, 0);
    frame();
    ASSERT_TRUE(shown(w));
    EXPECT_FLOAT_EQ(
        w->transform().find("Side")->object().get_component<RectTransform>()->anchored_position.x,
        -120);
    Object* caption = &w->transform().find("Caption")->object();
    EXPECT_TRUE(caption->get_component<ArabicText>()->enabled());
    EXPECT_EQ(caption->get_component<engine::Text>()->text, ArabicText::arabn("الشروق"));
    close_shown();
  }
  EXPECT_FLOAT_EQ(
      page->transform().find("Side")->object().get_component<RectTransform>()->anchored_position.x,
      120);

  AppSettings::UIElemntsLanguageFlipped = false;
  Object* english = WindowOverlayController::AddWindow(*page, 0);
  frame();
  EXPECT_FLOAT_EQ(english->transform()
                      .find("Side")
                      ->object()
                      .get_component<RectTransform>()
                      ->anchored_position.x,
                  120);
  EXPECT_EQ(english->transform().find("Caption")->object().get_component<engine::Text>()->text,
            "Rise");
}

TEST_F(WindowQueueTest, RectSizesInScreenPixels) {
  Object* o = Object::create("Strip", &WindowOverlayController::windows_containter->object());
  auto* r = o->add_component<RectTransform>();
  r->anchor_min = {0, 0.5f};
  r->anchor_max = {1, 0.5f};
  r->size_delta = {0, 100};
  const float scale = WindowOverlayController::canvas->scale_factor();
  EXPECT_EQ(WindowOverlayController::GetRectSizeInScreenspace(*r),
            (engine::Vec2{540, 100 * scale}));
  r->anchor_max = {0.5f, 0.5f};
  r->size_delta = {-20, 0};
  EXPECT_EQ(WindowOverlayController::GetRectSizeInScreenspace(*r),
            (engine::Vec2{270 - 20 * scale, 0}));
}

}  // namespace
}  // namespace qv::test
