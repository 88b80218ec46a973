// The controls' places on every window shape: on a phone at the percentages of the screen (moved
// by the safe area), in a landscape window beside the disc; never over one another, never over the
// disc and the ring that turns it, the whole disc in view; a minimised window and a rotation.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/harness/ui_snapshot.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "map/camer_resize.h"
#include "shell/app_events.h"
#include "tests/ui/controls_fixture.h"
#include "ui/custom_canvs.h"
#include "ui/ui_engine.h"

namespace qv::test {
namespace {

using engine::Object;
using engine::Rect;
using engine::Vec2;

std::vector<engine::UiElement> controls() {
  std::vector<engine::UiElement> out;
  const engine::UiSnapshot ui = engine::UiSnapshot::take();
  for (const engine::UiElement& e : ui.elements())
    if (e.kind == "world_control") out.push_back(e);
  return out;
}

bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x_max() && b.x < a.x_max() && a.y < b.y_max() && b.y < a.y_max();
}

// The ring's screen circle: its centre and its outer radius in pixels.
struct Circle {
  Vec2 centre;
  float radius;
};
Circle ring() {
  Object* r = Object::find("Drag Ring");
  auto* sr = r->get_component<engine::SpriteRenderer>();
  const float world = sr->sprite()->bounds().size().x / 2;
  engine::Camera* cam = engine::Camera::main();
  const engine::Vec3 c = r->transform().position();
  const Vec2 at = cam->world_to_screen_point(c).xy();
  const Vec2 edge = cam->world_to_screen_point({c.x + world, c.y, c.z}).xy();
  return {at, edge.x - at.x};
}

float distance_to_rect(Vec2 p, const Rect& r) {
  const float dx = std::max({r.x - p.x, 0.0f, p.x - r.x_max()});
  const float dy = std::max({r.y - p.y, 0.0f, p.y - r.y_max()});
  return std::hypot(dx, dy);
}

struct Shape {
  int w, h, safe_top;
};

class ControlLayoutTest : public ControlsTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(ControlLayoutTest, EveryControlIsOnScreenApartFromTheOthersAndFromTheDisc) {
  const Shape s = GetParam();
  engine::Application::set_safe_insets(static_cast<float>(s.safe_top), 0);
  load(s.w, s.h);
  const auto all = controls();
  ASSERT_GE(all.size(), 20u);
  const Rect screen{0, 0, static_cast<float>(s.w), static_cast<float>(s.h)};
  const Circle disc = ring();
  // The whole disc and its ring in view.
  EXPECT_GE(disc.centre.x - disc.radius, 0);
  EXPECT_LE(disc.centre.x + disc.radius, screen.width + 0.5f);
  EXPECT_GE(disc.centre.y - disc.radius, 0);
  EXPECT_LE(disc.centre.y + disc.radius, screen.height - static_cast<float>(s.safe_top));
  for (size_t i = 0; i < all.size(); ++i) {
    const Rect& r = all[i].screen_rect;
    SCOPED_TRACE(all[i].path);
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.x_max(), screen.width);
    EXPECT_LE(r.y_max(), screen.height - static_cast<float>(s.safe_top));
    EXPECT_GT(distance_to_rect(disc.centre, r), disc.radius);
    for (size_t j = i + 1; j < all.size(); ++j)
      EXPECT_FALSE(overlap(r, all[j].screen_rect)) << "and " << all[j].path;
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, ControlLayoutTest,
                         ::testing::Values(Shape{1080, 2160, 0}, Shape{1080, 2160, 120},
                                           Shape{1080, 1920, 0}, Shape{540, 1080, 0},
                                           Shape{540, 1080, 60}, Shape{360, 640, 0},
                                           Shape{1080, 2340, 120}, Shape{1280, 720, 0},
                                           Shape{1000, 600, 0}, Shape{1000, 1000, 0},
                                           Shape{3840, 2160, 0}, Shape{1280, 720, 40}));

// On a phone each control sits at its percentages; the safe area moves the top row down by its
// padding and leaves the bottom row.
TEST_F(ControlsTest, OnAPhoneTheControlsSitAtTheirPercentagesMovedByTheSafeArea) {
  for (int top : {0, 216}) {
    SCOPED_TRACE(top);
    engine::Application::set_safe_insets(static_cast<float>(top), 0);
    load(1080, 2160);
    for (const char* name : {"Setting Button", "Earth Mode Button", "Venus"}) {
      const auto* c = Object::find(name)->get_component<CustomCanvs>();
      const Vec2 at = screen_of(name);
      EXPECT_NEAR(at.x, 1080 * c->XPercentage / 100, 0.5f) << name;
      const float shift = c->YPercentage > 50 ? static_cast<float>(top) : 0;
      EXPECT_NEAR(at.y, 2160 * c->YPercentage / 100 - shift, 0.5f) << name;
    }
    world.reset();
    world = std::make_unique<engine::World>(clock);
  }
}

TEST_F(ControlsTest, SafeAreaPaddingsArePercentOfTheScreen) {
  load(1080, 2000);
  engine::Application::set_safe_insets(100, 50);
  const auto [top, bottom] = UIEngine::instance->GetSafeAreaPadInPerc();
  EXPECT_FLOAT_EQ(top, -5);
  EXPECT_FLOAT_EQ(bottom, 2.5f);
  AppData::SAFE_AREA = 1;
  UIEngine::instance->update_safearea();
  EXPECT_EQ(UIEngine::instance->safePaddingTop, 0);
  AppData::SAFE_AREA = 0;
}

TEST_F(ControlsTest, TheRowsSlideOutOnceAndBackIn) {
  load();
  UIEngine& ui = *UIEngine::instance;
  EXPECT_FALSE(ui.ui_disappear());
  EXPECT_TRUE(ui.ui_disappear());
  frames(60);
  EXPECT_FLOAT_EQ(ui.safearea_offset_top, 25);
  EXPECT_FLOAT_EQ(ui.safearea_offset_buttom, -25);
  EXPECT_GT(screen_of("Setting Button").y, 1080);  // out of view
  EXPECT_FALSE(ui.ui_appear());
  frames(60);
  EXPECT_FLOAT_EQ(ui.safearea_offset_top, 0);
  EXPECT_NEAR(screen_of("Setting Button").y, 1080 * 0.93f, 0.5f);
}

// A minimised window has no height: the layout waits instead of placing controls at NaN.
TEST_F(ControlsTest, AWindowWithNoHeightLeavesTheControlsWhereTheyAre) {
  load();
  const engine::Vec3 before = Object::find("Setting Button")->transform().position();
  engine::Application::set_screen(540, 0);
  UIEngine::Force_Ui_Update(1);
  frames(5);
  const engine::Vec3 after = Object::find("Setting Button")->transform().position();
  EXPECT_TRUE(std::isfinite(after.x) && std::isfinite(after.y));
  EXPECT_EQ(after.x, before.x);
  EXPECT_EQ(after.y, before.y);
}

// Width + height stays 1400 when 800 × 600 turns to 600 × 800: the change is still seen, once,
// and the controls move from beside the disc to above and below it.
TEST_F(ControlsTest, ARotationIsAResolutionChangeAndALayout) {
  load(800, 600);
  int changes = 0;
  struct Count {
    int* n;
    void hit() { ++*n; }
  } count{&changes};
  AppEvents::register_ResolutionChanged += AppEventListener::bind<&Count::hit>(&count);
  const float side_x = screen_of("Earth Mode Button").x;
  engine::Application::set_screen(600, 800);
  frames(30);
  AppEvents::register_ResolutionChanged -= AppEventListener::bind<&Count::hit>(&count);
  EXPECT_EQ(changes, 1);
  const Vec2 now = screen_of("Earth Mode Button");
  EXPECT_NE(now.x, side_x);
  EXPECT_NEAR(now.y, 800 * 0.065f, 0.5f);
}

}  // namespace
}  // namespace qv::test
