// Compass mode: what entering and leaving it shows, hides and asks of the native side, the heading
// the rose's material receives every frame, and the keys that turn the desktop's simulated compass.
#include "map/campass.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "map/dir_bar.h"
#include "map/map_state.h"
#include "map/window_queue_state.h"
#include "platform/compass/heading_source.h"
#include "platform/compass/simulated_heading.h"
#include "platform/location/fake_location_service.h"
#include "platform/native_side/fake_native_side.h"
#include "shell/app_data.h"
#include "shell/app_settings.h"
#include "shell/button_switches.h"
#include "tests/support/scene_test.h"

namespace qv::test {
namespace {

using engine::Input;
using engine::Key;
using engine::Object;
using engine::Vec4;
namespace fs = std::filesystem;

// Single precision, to match the float components of the material vector it is compared with.
constexpr float kPi = 3.14159265f;

// Each test gets a small scene with an inactive compass view, plus fakes for the native side, the
// location service and the heading source. Activating the view enters compass mode and
// deactivating it leaves. The results are read back from the calls the native fake recorded, from
// the rose's material and from the simulated heading.
class CampassTest : public SceneTest {
 protected:
  // The simulated compass starts at 90°, the value the arrow key test counts from.
  CampassTest() : heading(90) {
    MapState::Reset();
    Input::reset();
    // The process id keeps test processes that run at the same time out of each other's folder.
    folder = fs::temp_directory_path() / ("qv_campass_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    engine::Application::set_persistent_data_path(folder.string());
    AppData::Restart();
    // The three services are installed by address and belong to the fixture, so the destructor has
    // to uninstall them before these members die.
    platform::NativeSide::install(&native);
    platform::LocationService::install(&location);
    platform::HeadingSource::install(&heading);
    Object::create(AppSettings::kObjectName)->add_component<AppSettings>();

    {
      engine::World::Batch batch(*world);  // the scene's lists, set before the view wakes
      map_thing = Object::create("Drag Ring");
      Object* path = Object::create("Path");
      line = path->add_component<engine::LineRenderer>();
      view = Object::create("Compass View");
      rose = Object::create("Compass Rose", view);
      rose->add_component<engine::MeshRenderer>()->set_shared_material(
          std::make_shared<engine::Material>());
      body_marks = Object::create("Compass Bodies", view);
      compass = view->add_component<Campass>();
      compass->CompassQuad = rose;
      compass->ObjToDisable = {map_thing};
      compass->LNToDisable = {line};
      compass->CbodiesElements = {body_marks};
      // The view is switched off inside the batch, so each test makes the first entry into compass
      // mode itself.
      view->set_active(false);
    }
    frame();
  }
  ~CampassTest() override {
    // The world comes from the base class and would otherwise outlive this class's members.
    // Dropping it first destroys the scene while the fakes are still installed and alive.
    world.reset();
    platform::NativeSide::install(nullptr);
    platform::LocationService::install(nullptr);
    platform::HeadingSource::install(nullptr);
    MapState::Reset();
    Input::reset();
    AppData::Restart();
    // With an error code, a failed removal is ignored instead of throwing out of the destructor,
    // which would end the process.
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  int calls(const std::string& method) const {
    int n = 0;
    for (const auto& c : native.calls)
      n += c.method == method;
    return n;
  }
  // Keeps the order of the calls, so a test can check the whole sequence of entries (1) and exits
  // (0).
  std::vector<int32_t> compass_states() const {
    std::vector<int32_t> out;
    for (const auto& c : native.calls)
      if (c.method == "SetCompassActivityState") out.push_back(std::get<int32_t>(c.args.at(0)));
    return out;
  }
  // Reads the vector back from the rose's shared material; the key must keep this exact spelling.
  Vec4 rotation() const {
    return rose->get_component<engine::MeshRenderer>()->shared_material()->get_vector(
        "_SET_ROTATON");
  }
  // The second frame lets the release be seen, so pressing the same key twice in a row counts as
  // two presses.
  void press(Key k) {
    Input::press_key(k);
    frame();
    Input::release_key(k);
    frame();
  }

  fs::path folder;
  platform::FakeNativeSide native;
  platform::FakeLocationService location;
  platform::SimulatedHeading heading;
  Object* map_thing = nullptr;
  engine::LineRenderer* line = nullptr;
  Object* view = nullptr;
  Object* rose = nullptr;
  Object* body_marks = nullptr;
  Campass* compass = nullptr;
};

TEST_F(CampassTest, EnteringAndLeavingSwapTheListedObjectsAndTellTheNativeSide) {
  view->set_active(true);
  EXPECT_TRUE(Campass::CampassEnabled);
  EXPECT_FALSE(map_thing->active_self());
  EXPECT_FALSE(line->enabled());
  EXPECT_TRUE(body_marks->active_self());
  EXPECT_EQ(compass_states(), std::vector<int32_t>{1});
  // A fatal check, because the lines below index into the recorded calls.
  ASSERT_EQ(calls("RequestPermission"), 1);
  // Accepts the request as either the first or the second recorded call.
  const auto& ask = native.calls.front().method == "RequestPermission" ? native.calls.front()
                                                                       : native.calls.at(1);
  EXPECT_EQ(std::get<std::string>(ask.args.at(0)), "Location Permission Required");
  EXPECT_EQ(std::get<std::string>(ask.args.at(1)),
            "The Permission to access this device location is needed for compass accuracy");
  frame();
  EXPECT_TRUE(heading.running());

  view->set_active(false);
  EXPECT_FALSE(Campass::CampassEnabled);
  EXPECT_TRUE(map_thing->active_self());
  EXPECT_TRUE(line->enabled());
  EXPECT_FALSE(body_marks->active_self());
  // The outer parentheses stop the macro from splitting its arguments at the comma in the braces.
  EXPECT_EQ(compass_states(), (std::vector<int32_t>{1, 0}));
}

// A second entry within 3 s of the first request asks nothing more; one after it asks again.
TEST_F(CampassTest, PermissionRequestsAreAtLeastThreeSecondsApart) {
  view->set_active(true);
  frame();
  view->set_active(false);
  frames(60, 1.0 / 30);  // 2 s
  view->set_active(true);
  EXPECT_EQ(calls("RequestPermission"), 1);
  view->set_active(false);
  // 40 frames add about 1.33 s to the earlier 2 s, so the third entry comes some 3.3 s after the
  // first request.
  frames(40, 1.0 / 30);  // past 3 s since the first
  view->set_active(true);
  EXPECT_EQ(calls("RequestPermission"), 2);
  // The time limit holds back the request alone: every entry and exit still reports its state.
  EXPECT_EQ(compass_states(), (std::vector<int32_t>{1, 0, 1, 0, 1}));
}

TEST_F(CampassTest, TheRoseReceivesTheHeadingEveryFrame) {
  view->set_active(true);
  struct Case {
    float azm;
    bool arrow_fixed;
    Vec4 want;
  };
  // With the arrow fixed, y is −2π times the heading fraction: 0.25 gives −π/2 and 0.5 gives −π.
  // Otherwise x carries the value and y is 0. The third case also shows that x returns to 0 after
  // the free arrow.
  const Case cases[] = {{0.25f, true, {0, -kPi / 2, 0, 0}},
                        {0.25f, false, {15, 0, 0, 0}},
                        {0, true, {0, 0, 0, 0}},
                        {0.5f, true, {0, -kPi, 0, 0}}};
  for (const Case& c : cases) {
    DirBar::compass_azm = c.azm;
    Campass::CompassArrowIsFixed = c.arrow_fixed;
    frame();
    Vec4 v = rotation();
    EXPECT_FLOAT_EQ(v.x, c.want.x) << c.azm << " fixed " << c.arrow_fixed;
    EXPECT_NEAR(v.y, c.want.y, 1e-6) << c.azm << " fixed " << c.arrow_fixed;
    EXPECT_EQ(v.z, 0);
    EXPECT_EQ(v.w, 0);
  }
  // The full-screen Moon view under a shown window holds the last value.
  ButtonSwitches::SecViewIsFull = true;
  WindowQueueState::IsActive = true;
  DirBar::compass_azm = 0.75f;
  frame();
  // 0.75 would give −1.5π, but the −π of the last case stays.
  EXPECT_NEAR(rotation().y, -kPi, 1e-6);
  WindowQueueState::IsActive = false;
  frame();
  // The Moon view is still full here, so closing the window is enough for the heading to flow
  // again.
  EXPECT_NEAR(rotation().y, -1.5f * kPi, 1e-5);
  ButtonSwitches::SecViewIsFull = false;
  DirBar::compass_azm = 0;
}

// The arrow keys turn the simulated compass by 5° while compass mode is on and no window is shown.
TEST_F(CampassTest, ArrowKeysTurnTheSimulatedHeading) {
  press(Key::Right);
  EXPECT_EQ(heading.heading_deg(), 90);  // compass mode is off
  view->set_active(true);
  press(Key::Right);
  EXPECT_EQ(heading.heading_deg(), 95);
  press(Key::Left);
  press(Key::Left);
  // Two steps back from 95.
  EXPECT_EQ(heading.heading_deg(), 85);
  heading.set_heading_deg(2);
  press(Key::Left);
  // 2 − 5 = −3 wraps round to 357.
  EXPECT_EQ(heading.heading_deg(), 357);
  WindowQueueState::IsActive = true;
  press(Key::Right);
  EXPECT_EQ(heading.heading_deg(), 357);
  WindowQueueState::IsActive = false;
}

}  // namespace
}  // namespace qv::test
