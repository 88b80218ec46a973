// The camera framing: its sizes on phone screens, the glide, the release check, the view unit,
// the border check and the weather view's groups.
#include "map/camer_resize.h"
#include "map/map_state.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "map/touch_control.h"
#include "shell/app_events.h"
#include "shell/app_settings.h"
#include "tests/support/scene_test.h"
#include "time/time_date.h"

namespace qv::test {
namespace {

using engine::Object;
using engine::Vec3;

// The framing lives in statics shared by successive cameras, so map state and input are reset
// before each test. Most tests call make() for a settled camera, change the static targets or
// raise an input event, run frames, and then read the statics, the camera and the disc.
class CamerResizeTest : public SceneTest {
 protected:
  CamerResizeTest() {
    MapState::Reset();
    engine::Input::reset();
    disc = Object::create("Earth");
    disc->set_tag("Earth");
  }
  ~CamerResizeTest() override { MapState::Reset(); }
  // A camera at `at` on a W × H screen, started and settled on the default framing.
  CamerResize* make(int w, int h, Vec3 at = {0, 2.8f, -10}) {
    // Set before the components exist, so the first framing already works with this aspect ratio.
    engine::Application::set_screen(w, h);
    Object* o = Object::create("Main Camera");
    o->set_tag("MainCamera");
    o->transform().set_position(at);
    cam = o->add_component<engine::Camera>();
    auto* cr = o->add_component<CamerResize>();
    // Long enough for the opening glide from 4.91 to 3.91 to finish; tests that compare with the
    // default framing count on it.
    frames(120);
    return cr;
  }
  Object* disc = nullptr;
  engine::Camera* cam = nullptr;
};

TEST_F(CamerResizeTest, KeepsTheVisibleWidthOnEveryScreen) {
  // The size is 3.91 times height over width: 2160 / 1080 gives 7.82, 1920 / 1080 gives 6.951 and
  // 1600 / 1200 gives 5.213. The last screen's width is 0.75 of its height, above 0.7, so there
  // the disc shrinks.
  struct Case {
    int w, h;
    float ortho, disc_scale;
  };
  // A screen wider than 0.7 of its height also shrinks the disc to 0.9.
  const Case cases[] = {
      {1080, 2160, 7.82f, 1}, {1080, 1920, 6.951f, 1}, {1200, 1600, 5.213f, 0.9f}};
  for (const auto& c : cases) {
    // The disc and the static zoom carry over between cases, so both go back to their starting
    // values before the next camera is made.
    disc->transform().set_local_scale({1, 1, 1});
    CamerResize::ResizeValue = 4.91f;
    CamerResize* cr = make(c.w, c.h);
    EXPECT_NEAR(CamerResize::InitialeResizeValue, 4.91f, 1e-6);
    EXPECT_NEAR(CamerResize::ResizeValue, 3.91f, 1e-4);  // the default framing
    EXPECT_NEAR(cam->orthographic_size, c.ortho, 1e-3) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(disc->transform().local_scale().x, c.disc_scale);
    EXPECT_NEAR(CamerResize::sync_size(), CamerResize::Def * 0.15f * 3.91f, 1e-6);
    // The frame after this lets the old camera go before make() tags another one as MainCamera.
    Object::destroy(&cr->object());
    frame();
  }
}

TEST_F(CamerResizeTest, ANewFramingStartsFromTheDefaultViewWhateverTheLastOneLeft) {
  CamerResize* first = make(1080, 2160);
  CamerResize::SetZoomValue(2.5f, false);
  frames(120);
  // Checks that the static really was left away from the default (the target is 4.91 - 2.5 =
  // 2.41); otherwise the second start would prove nothing.
  ASSERT_LT(CamerResize::ResizeValue, 3);
  Object::destroy(&first->object());
  frame();
  make(1080, 2160);  // the scene loaded again
  EXPECT_NEAR(CamerResize::InitialeResizeValue, 4.91f, 1e-6);
  EXPECT_NEAR(CamerResize::ResizeValue, 3.91f, 1e-4);
}

TEST_F(CamerResizeTest, ZoomGlidesAndStaysInItsRange) {
  make(1080, 2160);
  // The target is the initial value less the zoom: 4.91 - 3 = 1.91. The default of 3.91 is the
  // same rule with a zoom of 1.
  CamerResize::SetZoomValue(3, false);
  frame();
  EXPECT_GT(CamerResize::ResizeValue, 1.91f);  // on its way, not there
  EXPECT_LT(CamerResize::ResizeValue, 3.91f);
  frames(60);
  EXPECT_NEAR(CamerResize::ResizeValue, 1.91f, 1e-4);
  EXPECT_EQ(TouchControl::FreeZoom, 1);  // without SetPrevValue the pinch amount stays
  CamerResize::SetZoomValue(10, true);   // past the narrowest view
  frames(60);
  EXPECT_FLOAT_EQ(CamerResize::ResizeValue, CamerResize::MinZoomValue);
  // The view stops at its limit, since 4.91 - 10 would be negative, but the pinch amount is stored
  // as given.
  EXPECT_EQ(TouchControl::FreeZoom, 10);
}

TEST_F(CamerResizeTest, ReleasingSpringsBackOrKeepsTheViewInBounds) {
  CamerResize* cr = make(1080, 2160);
  Vec3 home = CamerResize::InitialPosition;

  // Zoomed out past the default: back to the default framing.
  CamerResize::ResizeValue = CamerResize::target_RsizeValue = 4.5f;
  CamerResize::ZoomPosition = {1, 1, home.z};
  // Raising the event directly runs the release check without a pointer or a frame, so the targets
  // can be read at once.
  AppEvents::OnAnyInputReleased();
  EXPECT_NEAR(CamerResize::target_RsizeValue, 3.91f, 1e-6);
  EXPECT_EQ(CamerResize::ZoomPosition, home);
  EXPECT_EQ(TouchControl::FreeZoom, 1);

  struct Case {
    Vec3 camera;
    float resize;
    Vec3 target;
  };
  // Half the visible width equals the resize value, so a camera at 1.5 with 3 sees as far as 4.5.
  // The edge may reach 3.92, hence 1.5 - 0.58 = 0.92. In the last row the edge is at 0.5 + 3 =
  // 3.5, within that bound. Vertically the camera itself is held between -2 and 6.
  const Case cases[] = {
      {{1.5f, 2.8f, -10}, 3, {0.92f, 2.8f, -10}},    // right edge at 4.5: 0.58 to the left
      {{-1.5f, 2.8f, -10}, 3, {-0.92f, 2.8f, -10}},  // and the mirror image
      {{0, 7, -10}, 2, {0, 6, -10}},                 // above the top bound
      {{0, -3, -10}, 2, {0, -2, -10}},               // below the bottom one
      {{0.5f, 2, -10}, 3, {0.5f, 2, -10}},           // inside: it stays
  };
  for (const auto& c : cases) {
    // Value and target are set together so that no glide is pending when the check runs.
    CamerResize::ResizeValue = CamerResize::target_RsizeValue = c.resize;
    cr->transform().set_position(c.camera);
    CamerResize::ZoomPosition = c.camera;
    cr->IsCameOffsetAdjust(false);  // the camera takes its size at once
    AppEvents::OnAnyInputReleased();
    EXPECT_NEAR(CamerResize::ZoomPosition.x, c.target.x, 1e-4) << c.camera.x << "," << c.camera.y;
    EXPECT_NEAR(CamerResize::ZoomPosition.y, c.target.y, 1e-4) << c.camera.x << "," << c.camera.y;
    EXPECT_NEAR(CamerResize::target_RsizeValue, c.resize, 1e-6);
  }
}

TEST_F(CamerResizeTest, ReCentresTheDefaultFramingForTheMapsRotation) {
  auto* clock = Object::create("Clock")->add_component<TimeDate>();
  CamerResize* cr = make(1080, 2160, {0.3f, 0, -10});
  EXPECT_FLOAT_EQ(cr->initialXPos, 0.3f);
  struct Case {
    float rotation, x;
  };
  // t = ((rotation − 64.6) mod 360) / 360; x = initial + 0.25 t² (1 − t²).
  const Case cases[] = {{64.6f, 0.3f}, {244.6f, 0.3f + 0.25f * 0.25f * 0.75f}, {0, 0.3550f}};
  for (const auto& c : cases) {
    // For 244.6, t is 180 / 360 = 0.5, which adds 0.0469. For 0, the remainder of -64.6 has to
    // wrap to 295.4, giving t = 0.8206 and 0.3550; a negative remainder would give about 0.308.
    clock->EarthMapRotation = c.rotation;
    CamerResize::UpdateCamXPos(0);
    EXPECT_NEAR(cr->transform().position().x, c.x, 1e-4) << c.rotation;
    // The camera was made at y = 0, so the height comes from the framing, not from where the
    // camera started: 2.8 plus the argument, as the -0.5 below shows.
    EXPECT_FLOAT_EQ(cr->transform().position().y, 2.8f);
    EXPECT_EQ(CamerResize::ZoomPosition, cr->transform().position());
    // The resting position has to move along, because a release after zooming out returns the view
    // to it.
    EXPECT_EQ(CamerResize::InitialPosition, cr->transform().position());
  }
  CamerResize::UpdateCamXPos(-0.5f);
  EXPECT_FLOAT_EQ(cr->transform().position().y, 2.3f);
}

TEST_F(CamerResizeTest, KeepsSizesAndTellsWhetherThePointerIsInTheView) {
  Object* follower = Object::create("Follower");
  Object* badge = Object::create("Badge");
  engine::Application::set_screen(1080, 2160);
  Object* o = Object::create("Main Camera");
  o->set_tag("MainCamera");
  o->transform().set_position({0, 2.8f, -10});
  o->add_component<engine::Camera>();
  auto* cr = o->add_component<CamerResize>();
  // Filled before any frame runs, which make() would not allow. The checks below expect the first
  // entry to take the camera's height and the second its scale.
  cr->KeepSizePool = {follower, badge};
  // The order is left, right, top, bottom; the first two count by their x and the last two by
  // their y.
  const Vec3 edges[] = {{-4, 0, 0}, {4, 0, 0}, {0, 9, 0}, {0, -3, 0}};
  for (int i = 0; i < 4; ++i) {
    cr->BoarderPosition[i] = Object::create("Edge");
    cr->BoarderPosition[i]->transform().set_position(edges[i]);
  }
  frames(60);
  float s = CamerResize::sync_size();
  EXPECT_NEAR(s, 2 * 0.15f * 3.91f, 1e-4);
  EXPECT_EQ(badge->transform().local_scale(), Vec3(s, s, s));
  EXPECT_NEAR(follower->transform().position().y, 2.8f, 1e-4);

  struct Case {
    engine::Vec2 pointer;
    bool out;
  };
  const Case cases[] = {{{0, 2}, false},   {{-4.1f, 2}, true}, {{4.1f, 2}, true},
                        {{0, 9.1f}, true}, {{0, -3.1f}, true}, {{3.9f, 8.9f}, false}};
  for (const auto& c : cases) {
    // No TouchControl exists in this scene, so the pointer set here is not overwritten during the
    // frame.
    TouchControl::WorldMousPos = c.pointer;
    frame();
    EXPECT_EQ(TouchControl::OutOfBounds, c.out) << c.pointer.x << "," << c.pointer.y;
  }
}

TEST_F(CamerResizeTest, APressOutsideTheUsableViewTakesNoWheel) {
  CamerResize* cr = make(1080, 2160);
  const Vec3 edges[] = {{-4, 0, 0}, {4, 0, 0}, {0, 9, 0}, {0, -1, 0}};
  for (int i = 0; i < 4; ++i) {
    cr->BoarderPosition[i] = Object::create("Edge");
    cr->BoarderPosition[i]->transform().set_position(edges[i]);
  }
  // Made after the framing: it still judges a new press where the pointer is now.
  Object::create("Touch Control")->add_component<TouchControl>();
  frame();
  // A nonzero speed makes it visible whether a press stops the spin.
  TouchControl::TouchSpeed = 5;
  // The input takes screen pixels, so world points are converted through the camera.
  auto at = [&](engine::Vec2 w) {
    Vec3 s = cam->world_to_screen_point({w.x, w.y, 0});
    return engine::Vec2{s.x, s.y};
  };
  // The pointer first rests inside the view for a frame. If the press were judged by that earlier
  // position, the next one, at y = -2 and below the marker at -1, would take the wheel.
  engine::Input::move_pointer(at({0, 0}));
  frame();
  engine::Input::press_pointer(at({0, -2}));  // inside the disc, below the bottom marker
  frame();
  EXPECT_TRUE(TouchControl::OutOfBounds);
  EXPECT_FALSE(TouchControl::TimeWheelGraped);
  EXPECT_EQ(TouchControl::TouchSpeed, 5);  // and leaves the spin alone
  engine::Input::release_pointer(at({0, -2}));
  frame();
  engine::Input::press_pointer(at({0, 1}));
  frame();
  EXPECT_TRUE(TouchControl::TimeWheelGraped);
  EXPECT_EQ(TouchControl::TouchSpeed, 0);
  engine::Input::release_pointer(at({0, 1}));
  frame();
  // The accepted press leaves its mark on statics, as do the hours added to the clock; both are
  // cleared for the tests that follow.
  TouchControl::RsetEveryThing();
  TimeDate::EngineOffsetHours = TimeDate::AddedTime = 0;
}

TEST_F(CamerResizeTest, SwitchesTheWeatherViewsGroups) {
  auto tagged = [](const char* name, const char* tag) {
    Object* o = Object::create(name);
    o->set_tag(tag);
    return o;
  };
  // Has the same tag as the sun rows but is treated differently: the object stays active and just
  // its line is switched off.
  Object* bars = tagged("Left and Right Bar cont", "SunMoonData");
  auto* line = bars->add_component<engine::LineRenderer>();
  Object* sun_data = tagged("Sun rows", "SunMoonData");
  Object* weather = tagged("Weather rows", "WeatherData");
  Object* moon_view = tagged("Moon corner", "Moon View");
  // It has no tag, so its name is all that this test offers to find it by. Like the tagged
  // objects, it is created before the camera starts.
  Object* handle = Object::create("Seasonal Bar TouchS");
  CamerResize* cr = make(1080, 2160);
  EXPECT_FALSE(weather->active_self());  // hidden from the start
  cr->showWeatherBars(true);
  EXPECT_TRUE(bars->active_self());
  EXPECT_FALSE(line->enabled());
  EXPECT_FALSE(sun_data->active_self());
  EXPECT_TRUE(weather->active_self());
  EXPECT_FALSE(moon_view->active_self() || handle->active_self());
  cr->resetAfterWeathewr();
  EXPECT_TRUE(line->enabled() && sun_data->active_self() && moon_view->active_self() &&
              handle->active_self());
  EXPECT_FALSE(weather->active_self());
}

TEST_F(CamerResizeTest, TheLiveWallpaperFramesTighterAndSkipsTheRest) {
  AppSettings::ItIsAwallpaper = true;
  make(1080, 2160);
  // Cleared before the release event is raised, so what follows has to rest on the start-up done
  // in make() and not on the flag's value at that moment.
  AppSettings::ItIsAwallpaper = false;
  EXPECT_FLOAT_EQ(CamerResize::InitialeResizeValue, 3.91f);
  EXPECT_FLOAT_EQ(CamerResize::ResizeValue, 3.91f);  // no default zoom step
  CamerResize::ResizeValue = CamerResize::target_RsizeValue = 3.5f;
  AppEvents::OnAnyInputReleased();  // no release check in the wallpaper
  EXPECT_FLOAT_EQ(CamerResize::target_RsizeValue, 3.5f);
}

}  // namespace
}  // namespace qv::test
