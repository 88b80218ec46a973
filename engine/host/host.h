// The host: a window (or an offscreen surface) with an OpenGL ES 3.0 context, and the frame loop
// that feeds SDL's events to Input and steps the world.
//
// What it does: SDL2 window, phone-shaped by default (540×1080, resizable, high-DPI aware), or
// SDL's offscreen video driver for --headless (Mesa renders without a display); mouse = primary
// pointer, touch events = touches, Esc = back key, focus loss = pause; on a desktop the mouse
// wheel and a right-button drag are also two-finger pinch and pan touches (GestureEmulator);
// paces frames to
// Time::target_frame_rate() (60 when unset); sets up Application (data folder, screen, open-url).
// What it does not do: draw. The world's render hook draws; the host clears nothing and swaps.
//
//   Host host(options);
//   if (!host.open()) { std::cerr << host.error() << "\n"; return 1; }
//   SceneManager::load_scene("Main Scene");
//   return host.run(world);   // until the window closes or options.frames have run
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/host/gesture_emulator.h"

struct SDL_Window;

namespace qv::engine {

class World;

struct HostOptions {
  bool headless = false;
  int width = 540;
  int height = 1080;
  int frames = -1;         // quit after this many frames; -1 runs until the window closes
  std::string screenshot;  // PNG of the last frame, written when the loop ends
  std::string data_dir;    // persistent data folder; empty = XDG data home + "/qorvane"
  std::string title = "Qorvane";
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

  // Runs frames until the window closes, Application::quit() is called or options.frames have
  // run. Returns the process exit status (non-zero when the screenshot could not be written).
  int run(World& world);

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
  void update_screen();
  void pace(double frame_start);

  HostOptions options_;
  std::string error_;
  SDL_Window* window_ = nullptr;
  void* gl_context_ = nullptr;
  bool sdl_started_ = false;
  float pixel_scale_ = 1;  // drawable pixels per window unit (high-DPI)
  GestureEmulator fingers_;
};

}  // namespace qv::engine
