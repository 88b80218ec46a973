// The dialog windows' tests' common ground: the main scene as the app loads it, with a fresh data
// folder, the device in a fixed zone, the observer pinned, and the dialogs opened as their buttons
// open them.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "content/scenes/main_scene.h"
#include "engine/core/application.h"
#include "engine/core/date_time.h"
#include "engine/core/input.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "map/celestial_bodies.h"
#include "map/coordinate_conversion.h"
#include "shell/app_data.h"
#include "tests/support/scene_test.h"
#include "time/time_date.h"
#include "ui/ui_state.h"
#include "ui/window_dialog.h"
#include "ui/window_overlay_controller.h"

namespace qv::test {

class DialogTest : public SceneTest {
 protected:
  DialogTest() {
    folder_ = std::filesystem::temp_directory_path() /
              ("qv_dialogs_" + std::to_string(::getpid()) + "_" + std::to_string(++count_));
    std::filesystem::create_directories(folder_);
    engine::Application::set_persistent_data_path(folder_.string());
    AppData::Restart();
    UiState::Reset();
    engine::Input::reset();
    engine::DateTime::set_device_zone("UTC");
    engine::Application::set_screen(540, 1080);
    content::register_main_scene();
    engine::SceneManager::load_scene(content::kMainScene);
    frames(3);
  }
  ~DialogTest() override {
    world.reset();
    UiState::Reset();
    engine::Input::reset();
    engine::DateTime::set_device_zone("UTC");
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  // Pins the observer as the coordinate dialog does (the zone of the place follows).
  static void pin(float lat, float lon) {
    AppData::Lat = lat;
    AppData::Lon = lon;
    const engine::Vec2 p = CoordinateConversion::GeographicToWorld2D(lon, lat);
    AppData::position = {p.x, p.y, 0};
    CelestialBodies::UpdateLonLatFromSavedData();
  }
  // The clock at a UTC moment.
  void clock_at(int y, int mo, int d, int h, int mi) {
    ASSERT_TRUE(TimeDate::ChooseTimeMoveToIt(y, mo, d, h, mi, 0, TimeType::UTC));
    frame();
  }
  // Opens a dialog as its button does and runs until it shows and has started.
  engine::Object* open(WindowDialogType type) {
    engine::Object* w = WindowDialog::Open(type);
    frames(3);
    return w;
  }
  // Closes the shown window and runs until it is gone.
  void run_until_closed() {
    for (int i = 0; i < 120 && WindowOverlayController::IsActive; ++i)
      frame();
    frame();
  }
  std::string text(std::string_view name) {
    engine::Object* o = find_element(name);
    auto* t = o ? o->get_component<engine::Text>() : nullptr;
    return t ? t->text : "";
  }
  std::string field(std::string_view name) {
    engine::Object* o = find_element(name);
    auto* f = o ? o->get_component<engine::InputField>() : nullptr;
    return f ? f->text() : "";
  }
  void press_key(engine::Key key) {
    engine::Input::press_key(key);
    frame();
    engine::Input::release_key(key);
    frame();
  }

  std::filesystem::path folder_;
  static inline int count_ = 0;
};

}  // namespace qv::test
