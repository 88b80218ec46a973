/*
 * Drives the widgets the way a user would: pointer, text and key input is queued on Input, and a
 * frame is then run so that the event system and the widgets act on it. Results are read from
 * widget state, from callbacks that record what they hear, or from the draw list the canvas
 * collects. Positions are given in canvas units from the centre and turned into screen pixels by
 * px(). Input without a following frame has no effect a test could check, so the helpers pair the
 * two.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_draw_list.h"
#include "ui_fixture.h"

namespace qv::test {
namespace {

using namespace qv::engine;
using ::testing::ElementsAre;

// Input helpers that each run the frame in which the input is handled.
class WidgetsTest : public UiTest {
 protected:
  void press(Vec2 at) {
    Input::press_pointer(at);
    frame();
  }
  void release(Vec2 at) {
    Input::release_pointer(at);
    frame();
  }
  void type(const std::string& text) {
    Input::add_text(text);
    frame();
  }
  // Press and release get a frame each, so the widget sees the key go down before it comes up.
  void key(Key k) {
    Input::press_key(k);
    frame();
    Input::release_key(k);
    frame();
  }
};

TEST_F(WidgetsTest, ButtonClicksOncePerPressAndReleaseInsideIt) {
  auto* b = element("OK", nullptr, {0, 0}, {100, 50})->add_component<Button>();
  int clicks = 0;
  b->on_click.add([&] { ++clicks; });
  tap(px({0, 0}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(EventSystem::current_selected(), &b->object());  // the pressed button is selected

  press(px({0, 0}));
  release(px({200, 200}));  // released outside: no click
  EXPECT_EQ(clicks, 1);

  b->interactable = false;
  tap(px({0, 0}));
  EXPECT_EQ(clicks, 1);
  // The button's own flag is back on, so the group added next to the canvas, an ancestor, is the
  // only thing that can stop the click.
  b->interactable = true;
  b->object()
      .get_component_in_parent<Canvas>()
      ->object()
      .add_component<CanvasGroup>()
      ->interactable = false;
  tap(px({0, 0}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, TopmostElementTakesThePointerAndTheWorldIsToldItIsOverTheInterface) {
  auto* below = element("below", nullptr, {0, 0}, {100, 100})->add_component<Button>();
  // Same place and size as the first, but created later under the same parent, which puts it on
  // top.
  auto* above = element("above", nullptr, {0, 0}, {100, 100})->add_component<Button>();
  int below_clicks = 0, above_clicks = 0;
  below->on_click.add([&] { ++below_clicks; });
  above->on_click.add([&] { ++above_clicks; });
  Input::move_pointer(px({0, 0}));
  frame();
  EXPECT_TRUE(EventSystem::pointer_over_ui());
  tap(px({0, 0}));
  EXPECT_EQ(above_clicks, 1);
  EXPECT_EQ(below_clicks, 0);

  // A group that lets raycasts through passes the press to what lies beneath.
  above->object().add_component<CanvasGroup>()->blocks_raycasts = false;
  tap(px({0, 0}));
  EXPECT_EQ(below_clicks, 1);
  // Becomes pixel (900, 1800): still on the 1000×2000 screen, but clear of both buttons, and the
  // canvas itself has no image to hit.
  Input::move_pointer(px({200, 400}));
  frame();
  EXPECT_FALSE(EventSystem::pointer_over_ui());
}

TEST_F(WidgetsTest, ToggleGroupTellsTheSwitchedOffToggleFirst) {
  // Made without an image, so the row itself does not take the pointer.
  Object* row = element("row", nullptr, {0, 0}, {300, 100}, false);
  auto* group = row->add_component<ToggleGroup>();
  std::vector<std::string> heard;
  std::vector<Toggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    // Centres at -100, 0 and 100 with a width of 80 leave gaps of 20, so a tap at the centre hits
    // only t1.
    auto* t = element("t" + std::to_string(i), row, {-100.0f + 100 * i, 0}, {80, 80})
                  ->add_component<Toggle>();
    t->group = group;
    // `i` is captured by value because the callback runs after the loop has ended.
    t->on_value_changed.add(
        [&heard, i](bool on) { heard.push_back("t" + std::to_string(i) + (on ? " on" : " off")); });
    toggles.push_back(t);
  }
  toggles[0]->set_is_on(true);
  // Forgets what the set-up switched on, so that only the tap's events are compared.
  heard.clear();
  tap(px({0, 0}));  // the middle one
  // The order matters: a listener that hides the old choice and then shows the new one never sees
  // two toggles on at once.
  EXPECT_THAT(heard, ElementsAre("t0 off", "t1 on"));
  EXPECT_TRUE(toggles[1]->is_on());
  heard.clear();
  tap(px({0, 0}));  // the one that is on stays on
  EXPECT_TRUE(heard.empty());
  // Now a tap on the toggle that is on may leave the group with none on.
  group->allow_switch_off = true;
  tap(px({0, 0}));
  EXPECT_THAT(heard, ElementsAre("t1 off"));
}

TEST_F(WidgetsTest, InputFieldsTakeOnlyTheirContentTypeAndEndTheEdit) {
  struct Case {
    InputField::ContentType type;
    std::string typed;
    std::string kept;
  };
  // Characters are filtered one by one, and the rest of the input goes on. A minus counts only at
  // the start: "-12a3-4" loses the a and the second minus and becomes "-1234", while "1-2" becomes
  // "12". A decimal takes one point, so "-3.1.4x5" becomes "-3.145".
  const Case cases[] = {
      {InputField::ContentType::IntegerNumber, "-12a3-4", "-1234"},
      {InputField::ContentType::IntegerNumber, "1-2", "12"},
      {InputField::ContentType::DecimalNumber, "-3.1.4x5", "-3.145"},
      // Arabic-Indic digits, and one point whichever of the two it is.
      {InputField::ContentType::DecimalNumber, "٢٤٫٧.1", "٢٤٫٧1"},
      {InputField::ContentType::IntegerNumber, "۱۹٫", "۱۹"},
      {InputField::ContentType::Standard, "Riyadh 24°", "Riyadh 24°"},
  };
  for (const auto& c : cases) {
    Object* o = element("field", nullptr, {0, 0}, {200, 60});
    auto* text = element("Text", o, {0, 0}, {200, 60}, false)->add_component<Text>();
    auto* field = o->add_component<InputField>();
    field->content_type = c.type;
    field->text_component = text;
    std::vector<std::string> ended;
    field->on_end_edit.add([&](const std::string& s) { ended.push_back(s); });
    tap(px({0, 0}));
    // Typed text goes to the focused field, so without focus the checks below would say nothing
    // about filtering.
    ASSERT_TRUE(field->is_focused());
    type(c.typed);
    EXPECT_EQ(field->text(), c.kept);
    // The visible Text follows the field's value within the same frame.
    EXPECT_EQ(text->text, c.kept);
    key(Key::Return);
    EXPECT_FALSE(field->is_focused());
    // Exactly one end-of-edit event, carrying the filtered text and not what was typed.
    EXPECT_THAT(ended, ElementsAre(c.kept));
    // Each case uses the same spot, so the old field is destroyed and a frame run before the next
    // one is placed there.
    Object::destroy(o);
    frame();
  }
}

// References to objects inside the cloned tree must move to the clone's own parts. If they kept
// pointing at the original, a tap on the copy would switch the original's group or tint its image.
TEST_F(WidgetsTest, ClonedWidgetsPointIntoTheirOwnTree) {
  Object* row = element("row", nullptr, {0, 0}, {300, 100}, false);
  auto* group = row->add_component<ToggleGroup>();
  auto* t = element("t", row, {0, 0}, {80, 80})->add_component<Toggle>();
  t->group = group;
  t->target_graphic = t->object().get_component<Image>();
  Object* copy = Object::instantiate(*row, canvas_object);
  auto* t2 = copy->child(0)->get_component<Toggle>();
  EXPECT_EQ(t2->group, copy->get_component<ToggleGroup>());
  EXPECT_EQ(t2->target_graphic, copy->child(0)->get_component<Image>());
  // The clone must not have joined the original group, which still knows only its own toggle.
  EXPECT_EQ(group->toggles().size(), 1u);
}

TEST_F(WidgetsTest, FocusSelectsAllSoTypingReplacesAndPressingElsewhereEnds) {
  Object* o = element("field", nullptr, {0, 0}, {200, 60});
  auto* placeholder = element("Placeholder", o, {0, 0}, {200, 60}, false)->add_component<Text>();
  auto* field = o->add_component<InputField>();
  field->placeholder = placeholder;
  field->content_type = InputField::ContentType::IntegerNumber;
  frame();
  EXPECT_TRUE(placeholder->object().active_self());
  // Setting text from code hides the placeholder at once, without a frame in between.
  field->set_text("2024");
  EXPECT_FALSE(placeholder->object().active_self());
  int ended = 0;
  field->on_end_edit.add([&](const std::string&) { ++ended; });
  tap(px({0, 0}));
  // The tap selected the whole "2024", so the typing replaces it; appending would give "202419".
  type("19");
  EXPECT_EQ(field->text(), "19");
  // After typing there is no selection left, so only the 9 before the caret goes and the caret
  // steps back to 1.
  key(Key::Backspace);
  EXPECT_EQ(field->text(), "1");
  EXPECT_EQ(field->caret_position(), 1);
  tap(px({0, 300}));  // on nothing: the selection goes, the edit ends
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(EventSystem::current_selected(), nullptr);
}

// Adds a scrolling list to the widget helpers. The content is 600 units tall in a view of 300, so
// its offset can run from 0 at the top to 300 at the bottom.
class ScrollTest : public WidgetsTest {
 protected:
  // A 400×300 viewport with a list of 10 rows of 60 units (600 units tall), anchored at its top.
  ScrollTest() {
    Object* view = element("Scroll View", nullptr, {0, 0}, {400, 300});
    view->add_component<Mask>();
    scroll = view->add_component<ScrollRect>();
    Object* list = element("Content", view, {0, 0}, {0, 600}, false);
    content = list->get_component<RectTransform>();
    // Anchored across the top edge with the pivot on it: the width follows the viewport, and
    // anchored_position.y is how far the list has been pushed up.
    content->anchor_min = {0, 1};
    content->anchor_max = {1, 1};
    content->pivot = {0.5f, 1};
    for (int i = 0; i < 10; ++i) {
      // Centres count down from the list's top: row 0 is at -30 and covers 0 to -60, row 9 is at
      // -570 and ends at -600. The anchors set below make the top edge the reference.
      auto* r = element("row" + std::to_string(i), list, {0, -30.0f - 60 * i}, {0, 60})
                    ->get_component<RectTransform>();
      r->anchor_min = {0, 1};
      r->anchor_max = {1, 1};
    }
    scroll->content = content;
  }
  ScrollRect* scroll;
  RectTransform* content;
};

TEST_F(ScrollTest, DragMovesTheContentWithinItsEnds) {
  scroll->inertia = false;         // no coasting after each release
  drag(px({0, 0}), px({0, 100}));  // up by 100 units
  EXPECT_NEAR(content->anchored_position.y, 100, 0.5);
  drag(px({0, 100}), px({0, -100}));  // down past the top: stops there
  EXPECT_NEAR(content->anchored_position.y, 0, 1e-3);
  // Each drag asks for 240 units. The first ends at 240 and the second would reach 480, so it must
  // stop at 300.
  drag(px({0, -100}), px({0, 140}), 10);  // up past the bottom: 300 units is all there is
  drag(px({0, -100}), px({0, 140}), 10);
  EXPECT_NEAR(content->anchored_position.y, 300, 1e-3);
  // The normalized position runs the other way from the offset: 0 is the bottom end.
  EXPECT_NEAR(scroll->vertical_normalized_position(), 0, 1e-4);
}

TEST_F(ScrollTest, AFlickCoastsAndSlowsDown) {
  drag(px({0, -100}), px({0, 0}), 2);  // 100 units in three frames
  float after_release = content->anchored_position.y;
  // Without speed left after the release, there would be no coasting to measure below.
  ASSERT_GT(scroll->velocity(), 0);
  frames(5);
  float coasted = content->anchored_position.y - after_release;
  EXPECT_GT(coasted, 0);
  float v = scroll->velocity();
  frames(5);
  EXPECT_LT(scroll->velocity(), v);
  // Long enough for the speed to reach exactly 0, not just a tiny remainder, and for the content
  // to have stayed within its 300 units.
  frames(600);
  EXPECT_EQ(scroll->velocity(), 0);
  EXPECT_LE(content->anchored_position.y, 300 + 1e-3);
}

TEST_F(ScrollTest, RowsOutsideTheViewportAreClippedAndCannotBePressed) {
  UiDrawList list;
  // Collecting builds the draw items without drawing, so clipping can be checked with no graphics.
  canvas->collect(list);
  Rect view = scroll->object().get_component<RectTransform>()->screen_rect();
  int clipped_rows = 0;
  for (auto& item : list.items)
    if (item.clipped) {
      ++clipped_rows;
      EXPECT_EQ(item.clip, view);
    }
  EXPECT_EQ(clipped_rows, 10);  // every row, and nothing outside the scroll view
  // The ninth row lies below the viewport: pressing where it is drawn hits nothing.
  EXPECT_EQ(EventSystem::raycast(px({0, 150 - 30 - 60 * 8})), nullptr);
}

// The panel shows the group's 0.5 alone. The inner image has both groups and its own alpha: 0.5 *
// 0.5 * 0.8 = 0.2. Only alpha is scaled, so red stays 1.
TEST_F(WidgetsTest, CanvasGroupOpacityMultipliesDownToTheDrawnColour) {
  Object* panel = element("panel", nullptr, {0, 0}, {200, 200});
  panel->add_component<CanvasGroup>()->alpha = 0.5f;
  Object* inner = element("inner", panel, {0, 0}, {100, 100});
  inner->add_component<CanvasGroup>()->alpha = 0.5f;
  auto* img = inner->get_component<Image>();
  img->colour = Color(1, 0, 0, 0.8f);
  UiDrawList list;
  canvas->collect(list);
  ASSERT_EQ(list.items.size(), 2u);
  EXPECT_FLOAT_EQ(list.items[0].colour.a, 0.5f);
  EXPECT_FLOAT_EQ(list.items[1].colour.a, 0.2f);
  EXPECT_EQ(list.items[1].colour.r, 1);
}

TEST_F(WidgetsTest, SliderFollowsThePointerAcrossItsTrack) {
  Object* o = element("Zoom slider", nullptr, {0, 0}, {200, 20});
  auto* s = o->add_component<Slider>();
  Object* handle = element("Handle", o, {0, 0}, {20, 20});
  auto* hr = handle->get_component<RectTransform>();
  // Both x anchors are equal, so the handle keeps its 20 units of width and its place along the
  // track is given by the anchor alone.
  hr->anchor_min = {0, 0};
  hr->anchor_max = {0, 1};
  hr->size_delta = {20, 0};
  s->handle_rect = hr;
  s->min_value = 0;
  s->max_value = 10;
  std::vector<float> values;
  s->on_value_changed.add([&](float v) { values.push_back(v); });
  // The track runs from -100 to 100, so -50 is 50/200 of the way and gives 2.5 out of 10. The
  // press alone sets the value, before any move.
  press(px({-50, 0}));  // a quarter along
  EXPECT_NEAR(s->value(), 2.5f, 1e-4);
  Input::move_pointer(px({100, 0}));
  frame();
  Input::move_pointer(px({200, 0}));  // past the end: clamped
  frame();
  release(px({200, 0}));
  EXPECT_NEAR(s->value(), 10, 1e-4);
  // The handle's anchor is the value as a fraction of the range: 10 of 10 puts it at 1.
  EXPECT_FLOAT_EQ(hr->anchor_min.x, 1);
  s->whole_numbers = true;
  // With whole numbers on, a value set from code is rounded too: 3.4 becomes 3.
  s->set_value(3.4f);
  EXPECT_EQ(s->value(), 3);
}

}  // namespace
}  // namespace qv::test
