// Touch control on a scripted map: a disc at the origin seen by a fixed camera on a 1080 × 2160
// screen, 0.01 world units per pixel, so world points and pixels convert exactly.
#include "map/touch_control.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/host/gesture_emulator.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "map/camer_resize.h"
#include "map/latitude_path_line_render.h"
#include "map/map_clock_link.h"
#include "map/map_state.h"
#include "map/map_view_controls.h"
#include "shell/app_data.h"
#include "shell/app_events.h"
#include "shell/commons.h"
#include "tests/support/scene_test.h"
#include "time/time_date.h"

namespace qv::test {
namespace {

using engine::Input;
using engine::Object;
using engine::Vec2;
using engine::Vec3;

namespace fs = std::filesystem;

int g_rotated = 0, g_time_changed = 0, g_down = 0, g_released = 0;
void count_rotated() {
  ++g_rotated;
}
void count_time_changed() {
  ++g_time_changed;
}
void count_down() {
  ++g_down;
}
void count_released() {
  ++g_released;
}

class TouchControlTest : public SceneTest {
 protected:
  TouchControlTest() {
    folder_ = fs::temp_directory_path() / ("qv_touch_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    engine::Application::set_persistent_data_path(folder_.string());
    AppData::Restart();
    engine::Application::set_screen(1080, 2160);
    Input::reset();
    MapState::Reset();
    // The clock reaches touch control through the map's link, as the scene builder wires it.
    ClockMapLink::install(&clock_link);
    g_rotated = g_time_changed = g_down = g_released = 0;
    AppEvents::register_OnMapRotated_Changed += &count_rotated;
    AppEvents::register_OnTime_Changed += &count_time_changed;
    AppEvents::register_AnyInputDown += &count_down;
    AppEvents::register_AnyInputReleased += &count_released;

    // The interface first, so it sees the pointer before the map does.
    Object::create("EventSystem")->add_component<engine::EventSystem>();
    canvas = Object::create("Canvas");
    auto* c = canvas->add_component<engine::Canvas>();
    c->scale_with_screen = false;
    c->constant_scale = 1;
    canvas->add_component<engine::RectTransform>();

    auto* cam_object = Object::create("Main Camera");
    cam_object->set_tag("MainCamera");
    cam_object->transform().set_position({0, 0, -10});
    cam = cam_object->add_component<engine::Camera>();
    cam->orthographic_size = 10.8f;  // 2160 px high: 0.01 units per pixel
    disc = Object::create("Earth");
    disc->set_tag("Earth");
    pin = Object::create("Pin");
    pin->transform().set_position({1, 0, -0.5f});
    tc = Object::create("Touch Control")->add_component<TouchControl>();
    tc->LocatinNavigation = pin;
    frame();
  }
  ~TouchControlTest() override {
    MapState::Reset();
    Input::reset();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  MapClockLink clock_link;

  Vec2 px(Vec2 world) const {
    Vec3 s = cam->world_to_screen_point({world.x, world.y, 0});
    return {s.x, s.y};
  }
  static Vec2 polar(float r, float degrees) {
    float a = degrees * 3.14159265f / 180;
    return {r * std::cos(a), r * std::sin(a)};
  }
  // Presses at `r` from the centre and drags around it by `sweep` degrees (negative: clockwise)
  // in steps of at most 10°, one frame each; releases unless told not to.
  void sweep(float r, float from, float sweep_deg, bool lift = true) {
    Input::press_pointer(px(polar(r, from)));
    frame();
    int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep_deg) / 10)));
    for (int i = 1; i <= steps; ++i) {
      Input::move_pointer(px(polar(r, from + sweep_deg * i / steps)));
      frame();
    }
    if (lift) {
      Input::release_pointer(px(polar(r, from + sweep_deg)));
      frame();
    }
  }
  void press_at(Vec2 world) {
    Input::press_pointer(px(world));
    frame();
  }
  void lift() {
    Input::release_pointer(Input::pointer_position());
    frame();
  }

  // A 200 × 200 pixel panel of the interface centred on a world point.
  Object* panel(Vec2 world) {
    Object* o = Object::create("Panel", canvas);
    auto* r = o->add_component<engine::RectTransform>();
    Vec2 at = px(world);
    r->anchored_position = {at.x - 540, at.y - 1080};
    r->size_delta = {200, 200};
    o->add_component<engine::Image>();
    return o;
  }

  fs::path folder_;
  Object* canvas = nullptr;
  engine::Camera* cam = nullptr;
  Object* disc = nullptr;
  Object* pin = nullptr;
  TouchControl* tc = nullptr;
};

TEST(RotatWheelTest, CountsWholeTurnsAndCrossesTheSeamWithoutAJump) {
  struct Case {
    float step;  // degrees per call, counter-clockwise positive
    int calls;
    float expected;
  };
  const Case cases[] = {{10, 72, 720}, {-10, 72, -720}, {-5, 3, -15}, {30, 11, 330}, {30, 13, 390}};
  for (const auto& c : cases) {
    RotatWheel w;
    float got = 0;
    for (int i = 1; i <= c.calls; ++i) {
      float a = (20 + c.step * i) * 3.14159265f / 180;
      got = w.GetAngleBetweenPoints({std::cos(a), std::sin(a)}, {0, 0}, {0.9396926f, 0.3420201f});
    }
    EXPECT_NEAR(got, c.expected, 1e-2) << c.step << " x " << c.calls;
    w.reset();
    EXPECT_EQ(w.angle + w.PrevAng + w.CompRotaAngle, 0);
  }
}

TEST_F(TouchControlTest, PressesTakeTheWheelOfTheirRing) {
  struct Case {
    float r;
    bool time, angle;
  };
  // Exactly 3.2 belongs to neither wheel; beyond 6.2 nothing is taken.
  const Case cases[] = {{1, true, false},     {3.19f, true, false}, {3.2f, false, false},
                        {3.21f, false, true}, {6.1f, false, true},  {6.3f, false, false}};
  for (const auto& c : cases) {
    press_at({c.r, 0});
    EXPECT_EQ(TouchControl::TimeWheelGraped, c.time) << c.r;
    EXPECT_EQ(TouchControl::AngleWheelGraped, c.angle) << c.r;
    lift();
    EXPECT_FALSE(TouchControl::TimeWheelGraped || TouchControl::AngleWheelGraped);
    frames(30);  // past the double-tap window
  }
}

TEST_F(TouchControlTest, AClockwiseTurnInsideTheDiscWindsADayForward) {
  sweep(2, 80, -90, false);
  EXPECT_NEAR(TimeDate::EngineOffsetHours, 6, 1e-3);
  // Past the 0°/360° seam and round to where it began: a whole day, no jump.
  for (int i = 1; i <= 27; ++i) {
    Input::move_pointer(px(polar(2, -10 - 10.0f * i)));
    frame();
  }
  EXPECT_NEAR(TimeDate::EngineOffsetHours, 24, 1e-3);
  lift();
  EXPECT_NEAR(TimeDate::AddedTime, 24, 1e-3);
  // That was a fast release: time spun on until the next drag, which starts from where it got
  // to; counter-clockwise goes back.
  double spun = TimeDate::EngineOffsetHours;
  EXPECT_GT(spun, 24);
  sweep(2, 0, 30, false);
  EXPECT_NEAR(TimeDate::EngineOffsetHours, spun - 2, 1e-3);
  lift();
}

TEST_F(TouchControlTest, AFastReleaseKeepsTimeSpinningUntilTheNextPress) {
  struct Case {
    double tracked;
    double expected_speed;
  };
  for (const Case& c : {Case{2.9, 0}, Case{3.5, 3.5}, Case{-3.5, -3.5}}) {
    press_at({1, 0});
    tc->catchAngTouchWheel.velocity = c.tracked;  // the speed the drag was measured at
    lift();
    EXPECT_DOUBLE_EQ(TouchControl::TouchSpeed, c.expected_speed) << c.tracked;
    double before = TimeDate::EngineOffsetHours;
    frames(10, 0.1);
    EXPECT_NEAR(TimeDate::EngineOffsetHours - before, c.expected_speed, 1e-5);
    press_at({1, 0});
    EXPECT_EQ(TouchControl::TouchSpeed, 0);
    before = TimeDate::EngineOffsetHours;
    lift();
    frames(5, 0.1);
    EXPECT_NEAR(TimeDate::EngineOffsetHours, before, 1e-9);
    TouchControl::RsetEveryThing();
  }
}

TEST_F(TouchControlTest, ARealDragIsMeasuredAsAFling) {
  // 90° clockwise in 0.25 s is 24 hours per second.
  Input::press_pointer(px(polar(2, 0)));
  frame(0.025);
  for (int i = 1; i <= 10; ++i) {
    Input::move_pointer(px(polar(2, -9.0f * i)));
    frame(0.025);
  }
  Input::release_pointer(px(polar(2, -90)));
  frame(0.025);
  EXPECT_GT(TouchControl::TouchSpeed, 12);
  EXPECT_LT(TouchControl::TouchSpeed, 25);
}

TEST_F(TouchControlTest, TheRingTurnsTheMapAndThePinAndSavesTurnsAboveAFifthOfADegree) {
  fs::remove(AppData::savePath);
  sweep(4, 10, 0.1f);
  EXPECT_NEAR(disc->transform().local_euler_angles().z, 0.1f, 1e-3);
  EXPECT_FALSE(fs::exists(AppData::savePath));
  EXPECT_GT(g_rotated, 0);

  sweep(4, 10, 5);
  EXPECT_NEAR(disc->transform().local_euler_angles().z, 5.1f, 1e-3);
  EXPECT_NEAR(AppData::viewAngDelta, -5.1f, 1e-3);
  Vec3 p = pin->transform().position();
  Vec2 expected = polar(1, 5.1f);
  EXPECT_NEAR(p.x, expected.x, 1e-4);
  EXPECT_NEAR(p.y, expected.y, 1e-4);
  EXPECT_FLOAT_EQ(p.z, -0.5f);
  EXPECT_NEAR(AppData::position.x, expected.x, 1e-4);
  EXPECT_TRUE(fs::exists(AppData::savePath));
  EXPECT_EQ(TimeDate::EngineOffsetHours, 0);  // the ring leaves the time alone
}

TEST_F(TouchControlTest, ADoubleTapOnTheShownDomeZoomsToIt) {
  Object* dome = Object::create("Dome");
  dome->set_tag("Celestial Compass");
  dome->transform().set_position({1, 1, 0});
  auto* sprite = dome->add_component<engine::SpriteRenderer>();
  sprite->material()->enable_keyword("_WithDome");
  Object* observer = Object::create("Observer");
  observer->set_tag("ObserverPos");
  observer->transform().set_position({1, 1, 0});
  struct Case {
    double gap;
    bool zooms;
  };
  for (const Case& c : {Case{0.4, false}, Case{0.2, true}}) {
    CamerResize::target_RsizeValue = 4.91f;
    tap(px({1.1f, 1}));
    frame(c.gap - 2.0 / 60);
    tap(px({1.1f, 1}));
    EXPECT_EQ(CamerResize::target_RsizeValue == 4.91f - 3.52f, c.zooms) << c.gap;
    EXPECT_EQ(tc->DisableTouchRotate, c.zooms);
    frames(60);
  }
  EXPECT_NEAR(CamerResize::ZoomPosition.x, 1, 1e-5);
  EXPECT_NEAR(CamerResize::ZoomPosition.y, 1.25f, 1e-5);
  EXPECT_FLOAT_EQ(TouchControl::FreeZoom, 3.52f);
  EXPECT_FALSE(tc->DisableTouchRotate);  // the half-second pause is over

  // With the dome hidden (no keyword) the same double tap does nothing.
  sprite->material()->disable_keyword("_WithDome");
  CamerResize::target_RsizeValue = 4.91f;
  tap(px({1.1f, 1}));
  tap(px({1.1f, 1}));
  EXPECT_FLOAT_EQ(CamerResize::target_RsizeValue, 4.91f);

  TouchControl::ZoomToOrigin();
  EXPECT_FLOAT_EQ(CamerResize::target_RsizeValue, 3.91f);
  EXPECT_FLOAT_EQ(TouchControl::FreeZoom, 1);
}

class SeasonScaleTest : public TouchControlTest {
 protected:
  SeasonScaleTest() {
    CamerResize::Def = 2;
    CamerResize::ResizeValue = 10.0f / 3;  // sync_size = 2 × 0.15 × 3.333 = 1 world unit
    corner = Object::create("Moon Ori");
    corner->transform().set_position({2, 7, 0});
    paths = Object::create("Path visulization");
    paths->set_active(false);
    renderer = Object::create("Visual Setting")->add_component<LatitudePathLineRender>();
    renderer->decl_path = paths;
    renderer->set_enabled(false);
    tc->SeasonTouchBox = corner;
    tc->Path_visulization0nj = paths;
    tc->MoonPathVisuals = &renderer->object();
    frame(1);  // a while after the last day step
  }
  ~SeasonScaleTest() override {
    CamerResize::Def = 1;
    CamerResize::ResizeValue = 4.91f;
    MapViewControls::install(nullptr);
  }
  Object* corner = nullptr;
  Object* paths = nullptr;
  LatitudePathLineRender* renderer = nullptr;
};

TEST_F(SeasonScaleTest, ADragStepsWholeDaysFasterTheLongerItIs) {
  struct Case {
    float dx;
    float f;
    double per_second;  // days per second
  };
  for (const Case& c : {Case{0.5f, 1.5f, 2}, Case{-0.5f, -1.5f, -2}, Case{0.75f, 2.25f, 4}}) {
    TimeDate::EngineOffsetHours = 0;
    press_at({3, 8});
    EXPECT_TRUE(TouchControl::SeasonBarGrapped);
    Input::move_pointer(px({3 + c.dx, 8}));
    frame(0.001);  // the first step comes at once
    EXPECT_NEAR(TouchControl::f_value, c.f, 1e-4);
    double first = TimeDate::EngineOffsetHours;
    EXPECT_EQ(first, c.dx > 0 ? 24 : -24);
    frames(100, 0.01);
    EXPECT_NEAR((TimeDate::EngineOffsetHours - first) / 24, c.per_second, 1) << c.dx;
    lift();
    EXPECT_EQ(TouchControl::f_value, 0);
    EXPECT_FALSE(TouchControl::SeasonBarGrapped);
  }
  // Below or left of the corner, or on another view than the plain map, is not the scale.
  press_at({1, 8});
  EXPECT_FALSE(TouchControl::SeasonBarGrapped);
  lift();
  struct CompassOn : MapViewControls {
    bool IsPlainMapView() const override { return false; }
  } compass_on;
  MapViewControls::install(&compass_on);
  press_at({3, 8});
  EXPECT_FALSE(TouchControl::SeasonBarGrapped);
  lift();
}

TEST_F(SeasonScaleTest, TapsCycleTheDeclinationPaths) {
  const int kinds[] = {1, 2, 0, 1};
  for (int kind : kinds) {
    int before = g_time_changed;
    tap(px({3, 8}));
    EXPECT_EQ(LatitudePathLineRender::body_decl_type, kind);
    EXPECT_EQ(renderer->enabled(), kind != 0);
    EXPECT_EQ(paths->active_self(), kind != 0);
    EXPECT_EQ(g_time_changed - before, kind != 0 ? 1 : 0);
  }
}

class TwoFingers : public TouchControlTest {
 protected:
  // Both fingers down in one frame, `gap` pixels apart about `centre` (pixels).
  void put(Vec2 centre, float gap, bool begin = false) {
    Vec2 a{centre.x - gap / 2, centre.y}, b{centre.x + gap / 2, centre.y};
    if (begin) {
      Input::touch_began(1, a);
      Input::touch_began(2, b);
    } else {
      Input::touch_moved(1, a);
      Input::touch_moved(2, b);
    }
    frame();
  }
  void lift_both() {
    Input::touch_ended(1, Input::touch(0).position);
    Input::touch_ended(2, Input::touch(1).position);
    frames(2);
  }
  // Uniform units are half the screen width: 540 px.
  static constexpr float kUnit = 540;
};

TEST_F(TwoFingers, PinchZoomsPastItsDeadZone) {
  struct Case {
    float start_zoom;
    std::vector<float> gaps;  // finger distance per frame, uniform units
    float expected;
  };
  const Case cases[] = {
      {0, {1, 1.15f}, 0},                  // inside the dead zone
      {0, {1, 1.1f, 1.25f, 1.35f}, 0.3f},  // spreading starts where it left the dead zone
      {2, {1, 0.7f}, 1.7f},                // pinching in keeps the 0.2 offset
      {0.5f, {1, 0.2f}, 0},                // never below 0
      {3, {1, 1.21f, 2.5f}, 4.09f},        // never past the zoom range
  };
  for (const auto& c : cases) {
    TouchControl::RestZoom(c.start_zoom);
    put({540, 1000}, c.gaps[0] * kUnit, true);
    for (size_t i = 1; i < c.gaps.size(); ++i)
      put({540, 1000}, c.gaps[i] * kUnit);
    EXPECT_NEAR(TouchControl::FreeZoom, c.expected, 1e-4) << c.start_zoom;
    EXPECT_NEAR(CamerResize::target_RsizeValue, 4.91f - c.expected, 1e-4);
    lift_both();
    EXPECT_NEAR(TouchControl::Prev_FreeZoom, c.expected, 1e-4);
  }
}

TEST_F(TwoFingers, PanFollowsTheFingersPastItsDeadZone) {
  put({540, 1000}, 300, true);
  // At FreeZoom 0 the view size k is 4.91; the dead zone is 0.05 × k of uniform movement × k.
  put({540 + 0.04f * kUnit, 1000}, 300);
  EXPECT_EQ(CamerResize::ZoomPosition.x, 0);
  put({540 + 0.06f * kUnit, 1000}, 300);  // out of the dead zone: from here on it moves
  EXPECT_EQ(CamerResize::ZoomPosition.x, 0);
  put({540 + 0.16f * kUnit, 1000 + 0.1f * kUnit}, 300);
  EXPECT_NEAR(CamerResize::ZoomPosition.x, -0.1f * 4.91f, 1e-3);
  EXPECT_NEAR(CamerResize::ZoomPosition.y, -0.1f * 4.91f, 1e-3);
  lift_both();
  // Three fingers move nothing.
  CamerResize::ZoomPosition = {};
  Input::touch_began(1, {100, 100});
  Input::touch_began(2, {300, 100});
  Input::touch_began(3, {500, 100});
  frame();
  Input::touch_moved(1, {900, 900});
  Input::touch_moved(2, {1000, 900});
  frame();
  EXPECT_EQ(CamerResize::ZoomPosition.x, 0);
  EXPECT_EQ(TouchControl::FreeZoom, 0);
}

TEST_F(TwoFingers, AGestureIsInputThatStartsAndEnds) {
  put({540, 1000}, 300, true);
  EXPECT_EQ(g_down, 1);
  put({540, 1000}, 600);
  EXPECT_EQ(g_released, 0);
  lift_both();
  EXPECT_EQ(g_down, 1);
  EXPECT_EQ(g_released, 1);
  // A single press too.
  press_at({1, 0});
  EXPECT_EQ(g_down, 2);
  lift();
  EXPECT_EQ(g_released, 2);
}

TEST_F(TwoFingers, APressOutlivesASecondFingerAndItsReleaseIsNotLost) {
  // One finger winds time two days forward; a second joins and leaves; the first goes on from
  // where it is then, its earlier turns counted once.
  sweep(2, 0, -720, false);
  Input::touch_began(1, px(polar(2, 0)));
  frame();
  EXPECT_NEAR(TimeDate::EngineOffsetHours, 48, 1e-3);
  Input::touch_began(2, {100, 100});
  Input::move_pointer(px(polar(2, -30)));
  frame();
  Input::touch_ended(2, {100, 100});
  frames(2);
  EXPECT_NEAR(TimeDate::EngineOffsetHours, 48, 1e-3);  // nothing wound while two were down
  Input::move_pointer(px(polar(2, -60)));
  frame();
  EXPECT_NEAR(TimeDate::EngineOffsetHours, 50, 1e-3);  // 30° from the re-recorded point
  // The first finger lifts in a frame in which two are down again: the press still ends.
  Input::touch_began(3, {100, 100});
  frame();
  Input::release_pointer(px(polar(2, -60)));
  frame();
  Input::touch_ended(3, {100, 100});
  Input::touch_ended(1, px(polar(2, -60)));
  frames(3);
  EXPECT_FALSE(TouchControl::TimeWheelGraped);
  EXPECT_NEAR(TimeDate::AddedTime, 50, 1e-3);  // the drag base taken at the release
}

TEST_F(TouchControlTest, PressesAndPinchesOnTheInterfaceLeaveTheMapAlone) {
  panel({1, 0});
  sweep(1, 0, -90);  // begins on the panel
  EXPECT_EQ(TimeDate::EngineOffsetHours, 0);
  EXPECT_FALSE(TouchControl::TimeWheelGraped);
  sweep(2, 90, -90, false);  // begins beside it and may pass over it
  EXPECT_NEAR(TimeDate::EngineOffsetHours, 6, 1e-3);
  lift();

  engine::GestureEmulator wheel;
  wheel.set_screen(1080, 2160);
  Input::move_pointer(px({1, 0}));
  for (int i = 0; i < 5; ++i) {
    wheel.wheel(1, px({1, 0}), 0.1 * i);
    wheel.tick(0.1 * i);
    frame();
  }
  EXPECT_EQ(TouchControl::FreeZoom, 0);
}

TEST_F(TwoFingers, TheMouseWheelZoomsThroughTheSameGesture) {
  engine::GestureEmulator wheel;
  wheel.set_screen(1080, 2160);
  double now = 0;
  auto notch = [&](float n) {
    if (n != 0) wheel.wheel(n, {540, 1000}, now);
    wheel.tick(now);
    frame();
    now += 1.0 / 60;
  };
  // The first notch puts the fingers down and moves them a frame later, with the second: those
  // two (0.4 uniform units) pass the dead zone; then each notch is 0.2 units, 0.6 of zoom.
  for (float n : {1.0f, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f})
    notch(n);
  EXPECT_NEAR(TouchControl::FreeZoom, 1.8f, 1e-4);
  EXPECT_EQ(CamerResize::ZoomPosition.x, 0);  // a pinch about a fixed point does not pan
  for (int i = 0; i < 30; ++i)
    notch(0);
  EXPECT_EQ(Input::touch_count(), 0);
  EXPECT_NEAR(TouchControl::Prev_FreeZoom, 1.8f, 1e-4);
  EXPECT_EQ(g_released, 1);  // the framing's release check runs when the fingers lift
  // Back out: pinching in keeps the dead zone's offset (0.4 − 0.2, then 0.6 − 0.2 units).
  for (float n : {-1.0f, -1.0f, -1.0f})
    notch(n);
  EXPECT_NEAR(TouchControl::FreeZoom, 0.6f, 1e-4);
}

TEST_F(TouchControlTest, GatesAndResets) {
  // Everything off: a drag winds nothing.
  Commons::DisableAllTouchControl = true;
  sweep(2, 0, -90);
  EXPECT_EQ(TimeDate::EngineOffsetHours, 0);
  Commons::DisableAllTouchControl = false;

  // A rotation pause: the ring does nothing for 0.2 s, then works from the current point.
  tc->DisableTouchRotatForAsec(0.2f);
  sweep(4, 0, 20, false);
  EXPECT_EQ(disc->transform().local_euler_angles().z, 0);
  frames(15);
  EXPECT_FALSE(tc->DisableTouchRotate);
  for (int i = 1; i <= 2; ++i) {
    Input::move_pointer(px(polar(4, 20 + 5.0f * i)));
    frame();
  }
  EXPECT_NEAR(disc->transform().local_euler_angles().z, 10, 1e-3);
  lift();

  // The full reset.
  TimeDate::EngineOffsetHours = TimeDate::AddedTime = 5;
  TouchControl::TouchSpeed = 4;
  TouchControl::TimeWheelGraped = TouchControl::SeasonBarGrapped = true;
  TouchControl::RsetEveryThing();
  EXPECT_EQ(TimeDate::EngineOffsetHours + TimeDate::AddedTime + TouchControl::TouchSpeed, 0);
  EXPECT_FALSE(TouchControl::TimeWheelGraped || TouchControl::SeasonBarGrapped);

  // Location picking: a press inside the disc moves the pin and winds no time.
  tc->AllowLocationChange = true;
  press_at({1.5f, -2});
  EXPECT_FALSE(TouchControl::TimeWheelGraped);
  EXPECT_NEAR(pin->transform().position().x, 1.5f, 1e-4);
  EXPECT_NEAR(pin->transform().position().y, -2, 1e-4);
  EXPECT_FLOAT_EQ(pin->transform().position().z, -0.5f);
  lift();
}

TEST_F(TouchControlTest, AJumpOfTheClockResetsTouchControl) {
  TouchControl::TouchSpeed = 10;
  TouchControl::AngleWheelGraped = true;
  ASSERT_TRUE(TimeDate::ChooseTimeMoveToIt(2024, 3, 2, 12, 0, 0, TimeType::UTC));
  EXPECT_EQ(TouchControl::TouchSpeed, 0);
  EXPECT_FALSE(TouchControl::AngleWheelGraped);
  EXPECT_NEAR(TimeDate::EngineOffsetHours, 24, 1e-3);
}

}  // namespace
}  // namespace qv::test
