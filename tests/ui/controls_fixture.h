// The control buttons' tests' common ground: the main scene as the app loads it at a window size,
// with a fresh data folder, the welcome and the tutorial already seen (so no window covers the
// buttons), and the buttons pressed as a person presses them.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "content/scenes/main_scene.h"
#include "engine/core/application.h"
#include "engine/core/date_time.h"
#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "shell/app_data.h"
#include "shell/app_settings.h"
#include "tests/support/scene_test.h"
#include "ui/button_s.h"
#include "ui/ui_state.h"
#include "ui/window_overlay_controller.h"

namespace qv::test {

class ControlsTest : public SceneTest {
 protected:
  ControlsTest() {
    folder_ = std::filesystem::temp_directory_path() /
              ("qv_controls_" + std::to_string(::getpid()) + "_" + std::to_string(++count_));
    std::filesystem::create_directories(folder_);
    engine::Application::set_persistent_data_path(folder_.string());
    AppData::Restart();
    AppData::WelcomPage = 1;
    AppData::FirstTimePlayingQ = 1;
    AppData::SaveData();
    UiState::Reset();
    engine::Input::reset();
    engine::DateTime::set_device_zone("UTC");
  }
  ~ControlsTest() override {
    world.reset();
    UiState::Reset();
    engine::Input::reset();
    engine::Application::set_safe_insets(0, 0);
    engine::Application::set_screen(540, 1080);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  // Loads the main scene in a window of that size and runs past the start-up layout.
  void load(int width = 540, int height = 1080) {
    engine::Application::set_screen(width, height);
    content::register_main_scene();
    engine::SceneManager::load_scene(content::kMainScene);
    frames(40);
    // Location access allowed already: the picker and the weather switch ask nothing.
    AppSettings::LocationGranted = true;
  }
  static ButtonS* button(const char* name) {
    engine::Object* o = engine::Object::find(name);
    return o ? o->get_component<ButtonS>() : nullptr;
  }
  // Where the button is on the screen, in Input's pixels.
  static engine::Vec2 screen_of(const char* name) {
    const engine::Object* o = engine::Object::find(name);
    if (!o) {
      ADD_FAILURE() << "no active " << name;
      return {-1, -1};
    }
    const engine::Vec3 p = o->transform().position();
    return engine::Camera::main()->world_to_screen_point(p).xy();
  }
  void press(const char* name) {
    tap(screen_of(name));
    frames(2);
  }

 private:
  std::filesystem::path folder_;
  static inline int count_ = 0;
};

}  // namespace qv::test
