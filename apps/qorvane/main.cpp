// qorvane: the app. Opens a window (or renders off screen) and runs the scenes.
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/qorvane/command_line.h"
#include "apps/qorvane/fire_reminder.h"
#include "apps/qorvane/preset_clock.h"
#include "apps/qorvane/run_harness.h"
#include "apps/qorvane/start_after_loading.h"
#include "apps/qorvane/start_locate_me.h"
#include "apps/qorvane/start_place.h"
#include "apps/qorvane/start_weather.h"
#include "apps/qorvane/start_window.h"
#include "content/demo/ui_demo_scene.h"
#include "content/scenes/loading_scene.h"
#include "content/scenes/main_scene.h"
#include "content/scenes/wallpaper_scene.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/host/host.h"
#include "engine/render/demo_scene.h"
#include "engine/render/device.h"
#include "engine/render/gl_device.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/ui_renderer.h"
#include "moon_events/reminder_scheduler.h"
#include "platform/compass/heading_source.h"
#include "platform/compass/iio_sensor_heading.h"
#include "platform/compass/simulated_heading.h"
#include "platform/location/configured_place_location_service.h"
#include "platform/location/location_service.h"
#include "platform/native_side/desktop_native_side.h"
#include "platform/permissions/permission_store.h"
#include "platform/share/desktop_share_sheet.h"
#include "shell/app_data.h"
#include "shell/app_settings.h"
#include "shell/commons.h"
#include "shell/loading_state.h"

namespace {

constexpr const char* kRenderDemoScene = "Render Demo";

// --lang: the interface language now, and the saved choice (which codes Arabic as 0).
void apply_language(const std::string& lang) {
  using namespace qv;
  if (lang.empty()) return;
  bool arabic = lang == "ar";
  Commons::main_language = arabic ? AppLanguage::Arb : AppLanguage::Eng;
  Commons::UpdateLanguageNumbers();
  AppSettings::UIElemntsLanguageFlipped = arabic;  // the windows laid out right to left
  AppData::language = arabic ? 0 : 1;
  AppData::SaveData();
}

}  // namespace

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
  // Everything the arguments name is checked before the display, so a bad argument is reported
  // as such (status 2) wherever the program runs.
  if (std::string why = cl.check_against_system(); !why.empty()) {
    std::cerr << "qorvane: " << why << "\n";
    return 2;
  }
  // A reminder's timer: no display, no scene; the reminder is posted and the program ends.
  if (!cl.fire_reminder.empty()) return app::FireReminder(cl);
  app::RunHarness harness;
  if (!harness.prepare(cl)) {
    std::cerr << "qorvane: " << harness.error() << "\n";
    return 2;
  }
  if (!cl.host.headless && !engine::Host::display_available()) {
    std::cerr << "qorvane: no display found; for a snapshot run: qorvane --headless --frames 3 "
                 "--screenshot shot.png\n";
    return 1;
  }
  // Known to the zone rules (checked above), so this sets it without a word.
  if (!cl.time_zone.empty()) engine::DateTime::set_device_zone(cl.time_zone);

  // Through the loading screen the harness ends the run: it counts --frames from its end.
  engine::Application::set_safe_insets(static_cast<float>(cl.safe_top),
                                       static_cast<float>(cl.safe_bottom));
  engine::HostOptions host_options = cl.host;
  if (!cl.demo_ui && !cl.demo_render) host_options.frames = -1;
  engine::Host host(host_options);
  if (!host.open()) {
    std::cerr << "qorvane: " << host.error() << "\n";
    return 1;
  }
  // The settings record is read (and the start counted) before any scene needs it.
  AppData::EnsureStarted();
  apply_language(cl.lang);
  // The platform side: this run's permission answers, the compass stand-in's heading, and the
  // location service, which takes its answers once a frame on this thread.
  platform::PermissionStore::current().grant(cl.grant);
  platform::PermissionStore::current().deny(cl.deny);
  // The native side: this process serves the live wallpaper, or its preview, when asked to.
  platform::DesktopNativeSideOptions native_options;
  native_options.wallpaper = cl.wallpaper;
  native_options.preview = cl.preview;
  // The live wallpaper's button starts this program again, as the wallpaper.
  std::error_code no_self;
  native_options.wallpaper_program = std::filesystem::read_symlink("/proc/self/exe", no_self);
  platform::DesktopNativeSide native(native_options);
  // A reminder's timer starts this program again, to post it.
  ReminderScheduler::Program = native_options.wallpaper_program;
  platform::NativeSide::install(&native);
  // Shared pictures go to the desktop's opener; gallery saves to --pictures-dir or the user's.
  platform::DesktopShareSheetOptions share_options;
  share_options.pictures_dir = cl.pictures_dir;
  platform::DesktopShareSheet share_sheet(share_options);
  platform::ShareSheet::install(&share_sheet);
  // The machine's own compass when it has one and no heading was given; else the stand-in at
  // --heading (north without it). Headless runs always take the stand-in, the same on every
  // machine.
  platform::SimulatedHeading heading;
  if (cl.heading) heading.set_heading_deg(*cl.heading);
  std::unique_ptr<platform::IioSensorHeading> sensor;
  if (!cl.heading && !cl.host.headless) sensor = platform::IioSensorHeading::open();
  if (sensor) engine::Log::info("compass: the machine's, from iio-sensor-proxy");
  platform::HeadingSource::install(sensor ? static_cast<platform::HeadingSource*>(sensor.get())
                                          : &heading);
  host.set_frame_task([] { platform::LocationService::current().poll(); });
  // A place given by hand is the machine's place for this run: the reads take it, with no
  // question asked, instead of the system's location service.
  std::optional<platform::ConfiguredPlaceLocationService> configured_place;
  if (cl.place) {
    configured_place.emplace(platform::LocationFix{cl.place->lat, cl.place->lon, 0});
    platform::LocationService::install(&*configured_place);
  }
  auto gl = engine::GlDevice::create();
  if (!gl) {
    std::cerr << "qorvane: cannot draw with this OpenGL ES context\n";
    return 1;
  }
  engine::Device::install(gl.get());

  int status;
  {
    // Headless, game time and the device clock move 1/60 s a frame from the start moment, so a
    // run of N frames is the same every time; in a window they keep real time.
    std::unique_ptr<engine::Clock> clock;
    engine::ManualClock* stepped = nullptr;
    if (cl.host.headless) {
      auto manual = std::make_unique<engine::ManualClock>(
          cl.now_ticks.value_or(engine::SystemClock().utc_ticks()));
      stepped = manual.get();
      clock = std::move(manual);
    } else if (cl.now_ticks) {
      clock = std::make_unique<app::PresetClock>(*cl.now_ticks);
    } else {
      clock = std::make_unique<engine::SystemClock>();
    }
    engine::World world(*clock);
    engine::SceneRenderer scenes;
    engine::UiRenderer ui;
    world.set_render_hook([&] {
      if (!host.drawing()) return;  // a still frame: the window keeps the last picture
      scenes.render_frame();
      ui.render(host.drawable_width(), host.drawable_height());
    });
    content::register_main_scene();
    content::register_wallpaper_scene();
    content::register_ui_demo_scene();
    engine::SceneManager::register_scene(kRenderDemoScene, engine::build_render_demo_scene);
    const bool map = !cl.demo_ui && !cl.demo_render;
    // The map starts behind the loading screen, which picks the main or the wallpaper scene; the
    // command line's start-up actions and the harness wait until it has gone.
    content::register_loading_scene();
    engine::SceneManager::load_scene(cl.demo_ui       ? content::kUiDemoScene
                                     : cl.demo_render ? kRenderDemoScene
                                                      : content::kLoadingScene);
    if (map) harness.wait_for(&LoadingState::LoadingDone);
    auto start_actions = [&cl, map] {
      if (cl.place && map) {
        // Started after the scene's components, so the disc has its frame when it projects.
        auto* place = engine::Object::create("Start Place")->add_component<app::StartPlace>();
        place->lat = cl.place->lat;
        place->lon = cl.place->lon;
      } else if (cl.place) {
        app::StartPlace::Apply(cl.place->lat, cl.place->lon);
      }
      // As the locate-me button does: ask for access, then for the place (in the first frame).
      if (cl.locate_me && map)
        engine::Object::create("Start Locate Me")->add_component<app::StartLocateMe>();
      // As the weather button does: the weather view on, which starts the refresh check.
      if (cl.weather && map)
        engine::Object::create("Start Weather")->add_component<app::StartWeather>();
      // As the window's button does; after the start place, whose pin the window reads.
      if (!cl.open.empty() && map) {
        auto* w = engine::Object::create("Start Window")->add_component<app::StartWindow>();
        w->open = cl.open;
        w->body = cl.body;
        w->year = cl.year;
        w->distance_tab = cl.tab == "distance";
      }
    };
    if (map)
      engine::Object::create("Start Actions")->add_component<app::StartAfterLoading>()->actions =
          start_actions;
    else
      start_actions();
    harness.attach(host);
    status = harness.finish(host.run(world, stepped));
  }
  engine::Device::install(nullptr);
  platform::HeadingSource::install(nullptr);
  platform::ShareSheet::install(nullptr);
  platform::NativeSide::install(nullptr);
  platform::LocationService::install(nullptr);
  return status;
}
