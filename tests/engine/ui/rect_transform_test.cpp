#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace qv::test {
namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vec2;

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, AnchorsPivotAndSizeDeltaPlaceTheRectangleOnScreen) {
  struct Case {
    Vec2 anchor_min, anchor_max, pivot, size_delta, position;
    Rect screen;  // pixels
  };
  const Case cases[] = {
      // centred, 100×50 units → 200×100 px around the screen centre
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {400, 950, 200, 100}},
      // stretched over the full width along the top edge, 120 units tall, pivot at its top
      {{0, 1}, {1, 1}, {0.5f, 1}, {0, 120}, {0, 0}, {0, 1760, 1000, 240}},
      // bottom-left corner, 10 units in
      {{0, 0}, {0, 0}, {0, 0}, {50, 50}, {10, 10}, {20, 20, 100, 100}},
      // stretched with insets: size delta −20 shrinks by 10 units on each side
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {20, 20, 960, 1960}},
  };
  for (const auto& c : cases) {
    auto* r = element("e", nullptr, c.position, c.size_delta)->get_component<RectTransform>();
    r->anchor_min = c.anchor_min;
    r->anchor_max = c.anchor_max;
    r->pivot = c.pivot;
    Rect s = r->screen_rect();
    EXPECT_NEAR(s.x, c.screen.x, 1e-3);
    EXPECT_NEAR(s.y, c.screen.y, 1e-3);
    EXPECT_NEAR(s.width, c.screen.width, 1e-3);
    EXPECT_NEAR(s.height, c.screen.height, 1e-3);
  }
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsRectangleScaleAndTurn) {
  auto* parent = element("parent", nullptr, {100, 0}, {200, 100});
  auto* child = element("child", parent, {0, 0}, {0, 0});
  auto* r = child->get_component<RectTransform>();
  r->anchor_min = {1, 1};
  r->anchor_max = {1, 1};  // the parent's top-right corner
  r->size_delta = {10, 10};
  EXPECT_TRUE(r->contains_screen_point(px({200, 50})));
  parent->transform().set_local_scale({2, 2, 1});
  EXPECT_TRUE(r->contains_screen_point(px({300, 100})));
  parent->transform().set_local_scale({1, 1, 1});
  parent->transform().set_local_euler_angles({0, 0, 90});  // the corner turns to the top-left
  EXPECT_TRUE(r->contains_screen_point(px({50, 100})));
}

TEST_F(RectTransformTest, CanvasScaleFollowsTheScreenAgainstItsReference) {
  canvas->scale_with_screen = true;
  canvas->reference_resolution = {500, 1000};
  canvas->match_width_or_height = 0;
  EXPECT_FLOAT_EQ(canvas->scale_factor(), 2);
  engine::Application::set_screen(1000, 4000);
  canvas->match_width_or_height = 1;
  EXPECT_FLOAT_EQ(canvas->scale_factor(), 4);
  canvas->match_width_or_height = 0.5f;  // halfway on a log scale
  EXPECT_NEAR(canvas->scale_factor(), 2.828427f, 1e-5);
}

}  // namespace
}  // namespace qv::test
