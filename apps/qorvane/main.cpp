// qorvane: the app. Opens a window (or renders off screen) and runs the scenes.
#include <iostream>
#include <string>
#include <vector>

#include "apps/qorvane/command_line.h"
#include "content/demo/ui_demo_scene.h"
#include "engine/core/clock.h"
#include "engine/core/date_time.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/host/host.h"
#include "engine/render/demo_scene.h"
#include "engine/render/device.h"
#include "engine/render/gl_device.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/ui_renderer.h"
#include "shell/app_data.h"

namespace {
constexpr const char* kRenderDemoScene = "Render Demo";
}

int main(int argc, char** argv) {
  using namespace qv;
  auto cl = app::CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!cl.error.empty()) {
    std::cerr << "qorvane: " << cl.error << "\n";
    return 2;
  }
  if (cl.help) {
    std::cout << app::CommandLine::usage();
    return 0;
  }
  if (!cl.host.headless && !engine::Host::display_available()) {
    std::cerr << "qorvane: no display found; for a snapshot run: qorvane --headless --frames 3 "
                 "--screenshot shot.png\n";
    return 1;
  }
  if (!cl.time_zone.empty() && !engine::DateTime::set_device_zone(cl.time_zone)) {
    std::cerr << "qorvane: unknown time zone '" << cl.time_zone << "'\n";
    return 2;
  }

  engine::Host host(cl.host);
  if (!host.open()) {
    std::cerr << "qorvane: " << host.error() << "\n";
    return 1;
  }
  // The settings record is read (and the start counted) before any scene needs it.
  AppData::EnsureStarted();
  auto gl = engine::GlDevice::create();
  if (!gl) {
    std::cerr << "qorvane: cannot draw with this OpenGL ES context\n";
    return 1;
  }
  engine::Device::install(gl.get());

  int status;
  {
    engine::SystemClock clock;
    engine::World world(clock);
    engine::SceneRenderer scenes;
    engine::UiRenderer ui;
    world.set_render_hook([&] {
      scenes.render_frame();
      ui.render(host.drawable_width(), host.drawable_height());
    });
    engine::SceneManager::register_scene(kRenderDemoScene, engine::build_render_demo_scene);
    content::register_ui_demo_scene();
    engine::SceneManager::load_scene(cl.demo_ui ? content::kUiDemoScene : kRenderDemoScene);
    status = host.run(world);
  }
  engine::Device::install(nullptr);
  return status;
}
