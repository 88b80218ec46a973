// The host: a window (or an offscreen surface) with an OpenGL ES 3.0 context, and the frame loop
// that feeds SDL's events to Input and steps the world.
//
// What it does: SDL2 window, phone-shaped by default (540×1080, resizable, high-DPI aware), or
// SDL's offscreen video driver for --headless (Mesa renders without a display); mouse = primary
// pointer, touch events = touches (a touchscreen's first finger also moves the pointer, as SDL
// makes it), Esc = back key, focus loss or minimising = pause; on a desktop the mouse wheel and a
// right-button drag are also two-finger pinch and pan touches (GestureEmulator); paces frames to
// Time::target_frame_rate() (60 when unset), or, given a stepped clock, moves that clock on by
// kFixedStep a frame and waits for nothing, so a run of N frames is the same every time; on the
// real clock, once a second has passed with no event and nothing animating (FrameActivity), steps
// at kIdleFrameRate and draws (and swaps) only once a second, back to the full rate at the first
// event or movement; sets up
// Application (data folder, screen, open-url). A driver (set_driver) is called before each frame
// to send synthetic events, which take the same path as SDL's own, and may end the run.
// What it does not do: draw. The world's render hook draws; the host clears nothing and swaps.
//
//   Host host(options);
//   if (!host.open()) { std::cerr << host.error() << "\n"; return 1; }
//   SceneManager::load_scene("Main Scene");
//   return host.run(world);   // until the window closes or options.frames have run
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/vec.h"
#include "engine/host/gesture_emulator.h"

struct SDL_Window;
union SDL_Event;

namespace qv::engine {

class ManualClock;
class World;

// Told about each frame of a run before it is stepped; sends that frame's synthetic events.
class HostDriver {
 public:
  virtual ~HostDriver() = default;
  // Before frame `frame` (1 for the first), after the window's own events. False ends the run
  // without stepping it.
  virtual bool before_frame(int frame) = 0;
  // After the frame: true ends the run with it (its screenshot is taken).
  virtual bool finished() const { return false; }
};

struct HostOptions {
  bool headless = false;
  int width = 540;
  int height = 1080;
  int frames = -1;         // quit after this many frames; -1 runs until the window closes
  std::string screenshot;  // PNG of the last frame, written when the loop ends
  std::string data_dir;    // persistent data folder; empty = XDG data home + "/qorvane"
  std::string title = "Qorvane";
  // The desktop's background: a borderless window covering the screen, typed for the X11 window
  // manager as the desktop (_NET_WM_WINDOW_TYPE_DESKTOP), which keeps it below every other window.
  bool desktop_background = false;
};

class Host {
 public:
  explicit Host(HostOptions options);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // Opens the window or the offscreen surface with a current GL context and prepares the data
  // folder. False with error() set when any of it fails.
  bool open();
  const std::string& error() const { return error_; }

  // One frame of game time on a stepped clock.
  static constexpr double kFixedStep = 1.0 / 60;
  // While nothing moves: the frames a second, the seconds of stillness before the rate drops, and
  // the seconds between two drawn frames (the clock's texts and the slow sky still change).
  static constexpr int kIdleFrameRate = 5;
  static constexpr double kIdleAfter = 1;
  static constexpr double kIdleDrawInterval = 1;

  // Runs frames until the window closes, Application::quit() is called, options.frames have run
  // or the driver ends the run. With `stepped` (the world's clock), each frame first moves it on
  // by kFixedStep and the loop does not wait for the wall clock. Returns the process exit status
  // (non-zero when the screenshot could not be written).
  int run(World& world, ManualClock* stepped = nullptr);
  void set_driver(HostDriver* driver) { driver_ = driver; }
  // Called once a frame, before the window's events: services that take their answers on the
  // main thread (GLib's main context) do it here.
  void set_frame_task(std::function<void()> task) { frame_task_ = std::move(task); }

  // Synthetic input, handled at once exactly as the SDL event it stands for; positions are
  // drawable pixels from the top-left corner (the screenshot's). A finger goes down, moves and
  // lifts; the first finger down also presses, moves and releases the pointer, as SDL does for a
  // touchscreen.
  void send_mouse_button(bool left, bool down, Vec2 at);
  void send_mouse_motion(Vec2 at);
  void send_mouse_wheel(float notches, Vec2 at);
  enum class Finger { Down, Move, Up };
  void send_finger(Finger what, int64_t id, Vec2 at);
  void send_key(Key key, bool down);
  void send_text(const std::string& utf8);
  // The window loses focus (true) or gains it again, as a script's pause and resume.
  void send_pause(bool paused);
  // A wheel pinch or a right-button pan of the gesture emulator is under way.
  bool emulating_gesture() const { return fingers_.pinching() || fingers_.panning(); }
  // Whether the frame being stepped is drawn; the render hook draws nothing when it is not.
  bool drawing() const { return drawing_; }

  int drawable_width() const;
  int drawable_height() const;
  // RGBA8 of the default framebuffer, rows bottom-up.
  std::vector<uint8_t> read_pixels() const;
  bool write_screenshot(const std::string& path) const;

  // XDG data home (or ~/.local/share) + "/qorvane".
  static std::string default_data_dir();
  // True when a window system can be reached (an X11 or Wayland display is set).
  static bool display_available();

 private:
  void pump_events(World& world, bool& quit);
  void handle(const SDL_Event& e, World* world, bool& quit);
  void handle_synthetic(SDL_Event& e);
  void update_screen();
  void pace(double frame_start, bool idle);

  HostOptions options_;
  std::string error_;
  SDL_Window* window_ = nullptr;
  void* gl_context_ = nullptr;
  bool sdl_started_ = false;
  float pixel_scale_ = 1;  // drawable pixels per window unit (high-DPI)
  GestureEmulator fingers_;
  HostDriver* driver_ = nullptr;
  std::function<void()> frame_task_;
  World* world_ = nullptr;   // the world being run
  bool event_seen_ = false;  // an event (SDL's or a driver's) was handled for this frame
  bool drawing_ = true;
  bool has_touch_mouse_ = false;  // a synthetic finger is moving the pointer, as SDL's first does
  int64_t touch_mouse_finger_ = 0;
};

}  // namespace qv::engine
