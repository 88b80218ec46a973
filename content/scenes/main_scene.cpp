#include "content/scenes/main_scene.h"

#include "content/scenes/clock_readouts.h"
#include "content/scenes/control_objects.h"
#include "content/scenes/map_objects.h"
#include "content/scenes/moon_view_objects.h"
#include "content/scenes/paths_and_compass.h"
#include "content/scenes/shell_objects.h"
#include "content/scenes/sky_bar_objects.h"
#include "content/scenes/weather_objects.h"
#include "content/windows/moon_events_panel.h"
#include "content/windows/settings_window.h"
#include "content/windows/start_windows.h"
#include "content/windows/window_layer.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/event_system.h"
#include "map/camer_resize.h"
#include "map/touch_control.h"
#include "moon_events/reminder_scheduler.h"
#include "shell/app_settings.h"
#include "time/time_date.h"
#include "ui/ui_engine.h"

namespace qv::content {
namespace {

using namespace qv::engine;

// Where the framing puts the camera at start (above the disc, leaving room for the bars below).
constexpr float kCameraY = 2.8f;

void build_main_scene() {
  // First, so it routes the pointer to the interface before anything in the world reads it.
  make_object("EventSystem")->add_component<EventSystem>();

  MapObjects map = build_map_objects(/*with_bars=*/true);

  // The view's usable edges (left, right, top, bottom) for the camera framing: the default view
  // (3.91 units either side, twice that up and down on a 1:2 phone) about the camera's start.
  Object* borders = make_object("View Borders");
  Object* left = make_object("Left Border", borders, {-3.91f, kCameraY, 0});
  Object* right = make_object("Right Border", borders, {3.91f, kCameraY, 0});
  Object* top = make_object("Top Border", borders, {0, kCameraY + 7.82f, 0});
  Object* bottom = make_object("Bottom Border", borders, {0, kCameraY - 7.82f, 0});
  auto* framing = map.camera->add_component<CamerResize>();
  framing->BoarderPosition = {left, right, top, bottom};

  // The app shell: the saved place goes to the pin at the end of the first frame.
  Object* shell = build_shell_object(/*with_map=*/true);

  // The fingers on the map: made after the disc, which it turns.
  make_object("Touch Control")->add_component<TouchControl>()->LocatinNavigation = map.pin;

  // The window layer: the queue every modal window goes through, and the dialog templates.
  Object* window_layer = build_window_layer();
  // The shell's welcome, rate-me, sister-app and tutorial windows and its toast, on that layer.
  build_start_windows(*shell->get_component<AppSettings>(), window_layer);
  // The Moon events panel's template, which the Moon events buttons open through the queue.
  build_moon_events_panel(make_object("Moon Event Cal"));
  // The settings panel's template, which the settings button opens through the queue.
  build_settings_window(make_object("Setting Panel"));
  // The reminders: each pending one is posted when its moment comes, a missed one at start.
  make_object("Reminders")->add_component<ReminderScheduler>();

  // The direction bar, the season and Moon-size scales and the sky dome, before the buttons.
  SkyBarObjects sky = build_sky_bar_objects(map);
  // Objects of the panels that join later, present so the map's code finds them.
  build_declination_paths();
  // The focused body's sphere in its corner, and the frame of the full-screen Moon view.
  MoonViewObjects moon = build_moon_view_objects();
  // The weather view: the framing switches it with the weather button.
  build_weather_view(framing);
  // The control buttons and their layout, once every panel they open exists.
  build_control_objects(map, framing);
  // The sky displays' places on the screen and the dome's buttons.
  connect_sky_bar_objects(sky, framing);
  // The sphere's corner under the plain view's controls, with the full-screen button in it.
  connect_moon_view_objects(moon, framing);
  // The clock's readouts, laid out after the buttons and made after the location picker, so the
  // zone line sees a zone the pin changed in the same frame.
  build_clock_readouts(*Object::find("Time Date")->get_component<TimeDate>(),
                       *Object::find("UI Engine")->get_component<UIEngine>());
}

}  // namespace

void register_main_scene() {
  SceneManager::register_scene(kMainScene, build_main_scene);
}

}  // namespace qv::content
