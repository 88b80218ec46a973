/*
 * Opens an SDL window with an OpenGL ES 3.0 context and runs the world's frame loop, live or under
 * a driver. SDL's own events and the synthetic mouse, finger, key and text events meet in
 * handle(), which converts positions to drawable pixels from the bottom left and feeds Input and
 * the gesture emulator. open() has to succeed before run(), since the loop polls SDL and swaps the
 * window. Within a frame the order is events, driver, emulated fingers, world step, then swap and
 * sleep.
 */
#include "engine/host/host.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/frame_activity.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

// POSIX leaves this declaration to the program; it passes our environment on to the opener.
extern char** environ;

namespace qv::engine {
namespace {

// SDL's keys and the engine's; where several SDL keys are one engine key, the first is the one a
// synthetic key press sends.
struct KeyPair {
  SDL_Keycode code;
  Key key;
};
constexpr KeyPair kKeys[] = {
    {SDLK_ESCAPE, Key::Escape},   {SDLK_AC_BACK, Key::Escape}, {SDLK_RETURN, Key::Return},
    {SDLK_KP_ENTER, Key::Return}, {SDLK_SPACE, Key::Space},    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_TAB, Key::Tab},         {SDLK_LEFT, Key::Left},      {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},           {SDLK_DOWN, Key::Down},      {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},         {SDLK_DELETE, Key::Delete},  {SDLK_LSHIFT, Key::Shift},
    {SDLK_RSHIFT, Key::Shift},    {SDLK_LCTRL, Key::Control},  {SDLK_RCTRL, Key::Control},
    {SDLK_F12, Key::F12},
};

// Leaves `key` untouched when it returns false, so callers have to test the result first.
bool map_key(SDL_Keycode code, Key& key) {
  for (const KeyPair& k : kKeys)
    if (k.code == code) {
      key = k.key;
      return true;
    }
  return false;
}

SDL_Keycode sdl_key(Key key) {
  for (const KeyPair& k : kKeys)
    if (k.key == key) return k.code;
  // map_key() does not know this code either, so handle() drops a press of a key missing from the
  // table.
  return SDLK_UNKNOWN;
}

// Opens a web page with the desktop's opener; the address is passed as one argument, never
// through a shell.
void open_in_browser(const std::string& url) {
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
    Log::warning("not opening a non-web address: " + url);
    return;
  }
  pid_t pid;
  char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
  // Reports failure through its return value, an error number, and looks the program up in PATH.
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    Log::warning("could not open " + url + " (no xdg-open)");
    return;
  }
  // An exited child stays a zombie until it is waited for; the detached thread does that without
  // holding up the frame loop.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

}  // namespace

Host::Host(HostOptions options) : options_(std::move(options)) {}

Host::~Host() {
  // The handler that open() installs holds the raw window pointer, so it goes before the window
  // does.
  Application::set_move_to_back_handler(nullptr);
  // Torn down in the reverse order of creation. The checks also cover an open() that failed
  // halfway.
  if (gl_context_) SDL_GL_DeleteContext(gl_context_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdl_started_) SDL_Quit();
}

std::string Host::default_data_dir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // An empty variable counts as unset, here and for HOME, whose last resort is the current folder.
  if (xdg && *xdg) return std::string(xdg) + "/qorvane";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/qorvane";
}

bool Host::display_available() {
  // Looks only at the environment and does not try to connect to a display.
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

bool Host::open() {
  std::string dir = options_.data_dir.empty() ? default_data_dir() : options_.data_dir;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // A folder that already exists is not an error for create_directories(), so the outcome is
  // judged by ec and by what is at the path now.
  if (ec || !std::filesystem::is_directory(dir)) {
    error_ = "cannot use the data folder " + dir + ": " + ec.message();
    return false;
  }
  Application::set_persistent_data_path(dir);
  Application::set_url_handler(open_in_browser);

  // SDL picks its video driver during SDL_Init, so the hint has to be set before it.
  if (options_.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error_ = std::string("cannot start the video system: ") + SDL_GetError();
    return false;
  }
  // From here on the destructor has to call SDL_Quit, even if a later step of open() fails.
  sdl_started_ = true;
  // These attributes apply to windows and contexts created afterwards, so they have to precede
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.headless) flags |= SDL_WINDOW_HIDDEN;
  // The desktop's background covers the first display, placed by hand: without a window manager
  // nobody would make a full-screen window full screen.
  SDL_Rect bounds{static_cast<int>(SDL_WINDOWPOS_CENTERED),
                  static_cast<int>(SDL_WINDOWPOS_CENTERED), options_.width, options_.height};
  // The display query stands last because it overwrites `bounds`: when an earlier test fails, the
  // size from the options remains.
  if (options_.desktop_background && !options_.headless && SDL_GetDisplayBounds(0, &bounds) == 0) {
    SDL_SetHint(SDL_HINT_X11_WINDOW_TYPE, "_NET_WM_WINDOW_TYPE_DESKTOP");
    flags = (flags & ~SDL_WINDOW_RESIZABLE) | SDL_WINDOW_BORDERLESS;
  }
  window_ = SDL_CreateWindow(options_.title.c_str(), bounds.x, bounds.y, bounds.w, bounds.h, flags);
  if (!window_) {
    error_ = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  // The back key's "leave" minimizes the window; offscreen there is nothing to hide, and the
  // default handler's log line says it was asked for.
  if (!options_.headless)
    Application::set_move_to_back_handler([w = window_] { SDL_MinimizeWindow(w); });
  gl_context_ = SDL_GL_CreateContext(window_);
  if (!gl_context_) {
    error_ = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
    return false;
  }
  SDL_GL_MakeCurrent(window_, gl_context_);
  SDL_GL_SetSwapInterval(0);  // the loop paces itself to the target frame rate
  // Sets the screen size once by hand; after this it is refreshed only by size-change events.
  update_screen();
  return true;
}

// Gives 0 while there is no window, which read_pixels() turns into an empty picture.
int Host::drawable_width() const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Host::drawable_height() const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void Host::update_screen() {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  int dw = drawable_width(), dh = drawable_height();
  // Drawable pixels per window unit: 1600 pixels across a window 800 units wide give 2. handle()
  // multiplies mouse positions by it and window_units() divides by it; the width's ratio serves
  // both axes.
  pixel_scale_ = ww > 0 ? static_cast<float>(dw) / ww : 1.0f;
  Application::set_screen(dw, dh);
  fingers_.set_screen(dw, dh);
}

std::vector<uint8_t> Host::read_pixels() const {
  int w = drawable_width(), h = drawable_height();
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
  // A window without area has nothing to read, and write_screenshot() reports this as a failure.
  if (pixels.empty()) return pixels;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Framebuffer 0 is the window's own. The step may have left another one bound, and that binding
  // is not restored here.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

bool Host::write_screenshot(const std::string& path) const {
  int w = drawable_width(), h = drawable_height();
  std::vector<uint8_t> pixels = read_pixels();
  if (pixels.empty()) return false;
  // PNG rows go top-down.
  const int stride = w * 4;
  // OpenGL's first row is the bottom one, so writing starts at the last row and walks back with a
  // negative stride: at a height of 600 it begins with row 599.
  return stbi_write_png(path.c_str(), w, h, 4, pixels.data() + static_cast<size_t>(h - 1) * stride,
                        -stride) != 0;
}

void Host::pump_events(World& world, bool& quit) {
  SDL_Event e;
  while (SDL_PollEvent(&e))
    handle(e, &world, quit);
}

void Host::handle(const SDL_Event& e, World* world, bool& quit) {
  // Set ahead of the switch, so even an event that no case handles counts as activity in run()'s
  // idle test.
  event_seen_ = true;
  const float height = static_cast<float>(drawable_height());
  auto to_screen = [&](float x, float y) {
    // SDL counts from the top, Input from the bottom: with a scale of 2 and a drawable 1200 high,
    // a mouse at 10, 20 becomes 20, 1160.
    return Vec2{x * pixel_scale_, height - y * pixel_scale_};
  };
  switch (e.type) {
    case SDL_QUIT:
      quit = true;
      break;
    case SDL_WINDOWEVENT:
      // Synthetic events come without a world, so window events do nothing for them.
      if (!world) break;
      // Off screen a lost focus is passed over, so an unattended run does not stop.
      if ((e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
           e.window.event == SDL_WINDOWEVENT_MINIMIZED) &&
          !options_.headless)
        world->set_paused(true);
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
               e.window.event == SDL_WINDOWEVENT_RESTORED)
        world->set_paused(false);
      else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        update_screen();
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // A touchscreen's own mouse events are its first finger, already a touch.
      if (e.button.which == SDL_TOUCH_MOUSEID && e.button.button != SDL_BUTTON_LEFT) break;
      Vec2 at = to_screen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (e.button.button == SDL_BUTTON_LEFT)
        down ? Input::press_pointer(at) : Input::release_pointer(at);
      else if (e.button.button == SDL_BUTTON_RIGHT)
        down ? fingers_.right_down(at) : fingers_.right_up(at);
      break;
    }
    case SDL_MOUSEMOTION: {
      Vec2 at = to_screen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      Input::move_pointer(at);
      // The mouse copy of a real finger is kept from the emulator, which would otherwise move a
      // pan with it.
      if (e.motion.which != SDL_TOUCH_MOUSEID) fingers_.right_move(at);
      break;
    }
    case SDL_MOUSEWHEEL: {
      // A notch is used twice, as plain scrolling here and as a pinch through the emulator below.
      Input::add_scroll({e.wheel.preciseX, e.wheel.preciseY});
      // Where the mouse is as the wheel turns (SDL 2.26 carries it in the event).
      fingers_.wheel(
          e.wheel.preciseY,
          to_screen(static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)),
          Time::clock().seconds());
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions from the top left: 0.25, 0.25 on a drawable of 800
      // by 600 becomes 200, 450.
      Vec2 p{e.tfinger.x * static_cast<float>(drawable_width()), height * (1 - e.tfinger.y)};
      if (e.type == SDL_FINGERDOWN)
        Input::touch_began(e.tfinger.fingerId, p);
      else if (e.type == SDL_FINGERMOTION)
        Input::touch_moved(e.tfinger.fingerId, p);
      else
        Input::touch_ended(e.tfinger.fingerId, p);
      break;
    }
    case SDL_TEXTINPUT:
      Input::add_text(e.text.text);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      Key key;
      // Auto-repeat is dropped, so a held key reaches Input as a single press.
      if (e.key.repeat || !map_key(e.key.keysym.sym, key)) break;
      if (e.type == SDL_KEYDOWN)
        Input::press_key(key);
      else
        Input::release_key(key);
      break;
    }
    default:
      break;
  }
}

// Bypasses SDL's queue: the event takes effect before the call returns, within the frame that
// sends it. The quit flag is a local that is dropped.
void Host::handle_synthetic(SDL_Event& e) {
  e.common.timestamp = SDL_GetTicks();
  bool quit = false;
  handle(e, nullptr, quit);
}

namespace {
// Window units (what SDL's mouse events count in) from drawable pixels.
Sint32 window_units(float pixels, float scale) {
  // Rounding to whole units can shift a point on its way back through handle(): at a scale of 2,
  // pixel 101 becomes unit 51 and returns as 102.
  return static_cast<Sint32>(std::lround(pixels / (scale > 0 ? scale : 1)));
}
}  // namespace

// `at` counts in drawable pixels from the top left, as in the other send methods that take a
// place; handle() does the flip.
void Host::send_mouse_button(bool left, bool down, Vec2 at) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = window_ ? SDL_GetWindowID(window_) : 0;
  e.button.button = left ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = window_units(at.x, pixel_scale_);
  e.button.y = window_units(at.y, pixel_scale_);
  handle_synthetic(e);
}

void Host::send_mouse_motion(Vec2 at) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = window_ ? SDL_GetWindowID(window_) : 0;
  e.motion.x = window_units(at.x, pixel_scale_);
  e.motion.y = window_units(at.y, pixel_scale_);
  handle_synthetic(e);
}

void Host::send_mouse_wheel(float notches, Vec2 at) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.windowID = window_ ? SDL_GetWindowID(window_) : 0;
  // The cast keeps only whole notches, so 0.5 gives 0 here. handle() reads preciseY, which carries
  // the fraction.
  e.wheel.y = static_cast<Sint32>(notches);
  e.wheel.preciseY = notches;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  e.wheel.mouseX = window_units(at.x, pixel_scale_);
  e.wheel.mouseY = window_units(at.y, pixel_scale_);
  handle_synthetic(e);
}

void Host::send_finger(Finger what, int64_t id, Vec2 at) {
  const float w = static_cast<float>(drawable_width()), h = static_cast<float>(drawable_height());
  SDL_Event e{};
  e.type = what == Finger::Down   ? SDL_FINGERDOWN
           : what == Finger::Move ? SDL_FINGERMOTION
                                  : SDL_FINGERUP;
  e.tfinger.windowID = window_ ? SDL_GetWindowID(window_) : 0;
  e.tfinger.fingerId = id;
  // Undoes the scaling handle() applies to fingers; a drawable without area gives 0 instead of a
  // division by zero.
  e.tfinger.x = w > 0 ? at.x / w : 0;
  e.tfinger.y = h > 0 ? at.y / h : 0;
  e.tfinger.pressure = what == Finger::Up ? 0.0f : 1.0f;
  handle_synthetic(e);

  // SDL presents a touchscreen's first finger as the mouse too (SDL_HINT_TOUCH_MOUSE_EVENTS);
  // a synthetic one does the same, so the app sees what a real touchscreen gives it.
  if (what == Finger::Down && !has_touch_mouse_) {
    // The first finger down owns the mouse until it lifts. A second finger down meanwhile takes
    // the other branch and sends touches only.
    has_touch_mouse_ = true;
    touch_mouse_finger_ = id;
  } else if (!has_touch_mouse_ || touch_mouse_finger_ != id) {
    return;
  }
  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  m.motion.which = SDL_TOUCH_MOUSEID;
  m.motion.x = window_units(at.x, pixel_scale_);
  m.motion.y = window_units(at.y, pixel_scale_);
  // Motion goes out before the button, so the pointer is already in place when the press or
  // release arrives.
  handle_synthetic(m);
  if (what == Finger::Move) return;
  SDL_Event b{};
  b.type = what == Finger::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  b.button.which = SDL_TOUCH_MOUSEID;
  b.button.button = SDL_BUTTON_LEFT;
  b.button.state = what == Finger::Down ? SDL_PRESSED : SDL_RELEASED;
  b.button.clicks = 1;
  b.button.x = m.motion.x;
  b.button.y = m.motion.y;
  handle_synthetic(b);
  // Given up only after the button's release is out, so the next finger down can become the mouse.
  if (what == Finger::Up) has_touch_mouse_ = false;
}

void Host::send_key(Key key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = window_ ? SDL_GetWindowID(window_) : 0;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = sdl_key(key);
  e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
  handle_synthetic(e);
}

void Host::send_pause(bool paused) {
  // A pause does not pass through handle(), which would ignore it without a world, so it has to
  // mark the activity itself.
  event_seen_ = true;
  // run() clears world_ when it ends; a pause sent after that changes nothing.
  if (world_) world_->set_paused(paused);
}

void Host::send_text(const std::string& utf8) {
  // SDL hands typed text over in pieces of at most 31 bytes, cut between characters.
  constexpr size_t kPiece = sizeof(SDL_TextInputEvent::text) - 1;
  size_t at = 0;
  while (at < utf8.size()) {
    size_t n = std::min(kPiece, utf8.size() - at);
    // Steps back while the cut would fall before a continuation byte (10xxxxxx). With 30 ASCII
    // letters and then a two-byte one, byte 31 is such a byte, so n drops to 30 and the letter
    // goes whole into the next piece.
    while (n > 0 && at + n < utf8.size() &&
           (static_cast<unsigned char>(utf8[at + n]) & 0xC0) == 0x80)
      --n;
    if (n == 0) n = std::min(kPiece, utf8.size() - at);  // not UTF-8: cut anywhere
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = window_ ? SDL_GetWindowID(window_) : 0;
    std::memcpy(e.text.text, utf8.data() + at, n);
    // n is at most 31, so the terminator still fits in the event's buffer.
    e.text.text[n] = '\0';
    handle_synthetic(e);
    at += n;
  }
}

// Sleeps for the rest of the frame: at 60 frames a second and 5 ms of work, about 11.7 ms. A late
// frame does not sleep, and lost time is not made up, since the target counts from this frame's
// own start.
void Host::pace(double frame_start, bool idle) {
  int fps = Time::target_frame_rate() > 0 ? Time::target_frame_rate() : 60;
  if (idle) fps = std::min(fps, kIdleFrameRate);
  double next = frame_start + 1.0 / fps;
  double now = Time::clock().seconds();
  if (next > now) std::this_thread::sleep_for(std::chrono::duration<double>(next - now));
}

// Gives 1 only when the last picture cannot be written. A driver that refuses a frame also ends in
// 0, so its error has to be read from the driver.
int Host::run(World& world, ManualClock* stepped) {
  int frames = 0;
  bool quit = false;
  world_ = &world;
  double last_moved = Time::clock().seconds();
  // Makes the first frame due for drawing on a clock that starts at 0.
  double last_drawn = -kIdleDrawInterval;
  while (!quit) {
    // Advanced before the frame reads the clock, so frame_start and the finger tick both see the
    // new time.
    if (stepped) stepped->advance(kFixedStep);
    double frame_start = Time::clock().seconds();
    if (frame_task_) frame_task_();
    // Cleared ahead of both the pump and the driver, since either can set it again.
    event_seen_ = false;
    pump_events(world, quit);
    // The driver gets the number of the frame about to run, counted from 1. A refusal leaves
    // before the step, without a screenshot.
    if (driver_ && !driver_->before_frame(frames + 1)) break;
    // Comes after the events, so this frame's notches are in, and before the step, so the world
    // sees the moved touches.
    fingers_.tick(Time::clock().seconds());
    // Still since a second: a slow step, drawn once a second; a run that saves its last picture
    // draws every frame, since any can be the last. A stepped clock always runs at the full rate.
    const bool idle =
        !stepped && !event_seen_ && !emulating_gesture() && frame_start - last_moved > kIdleAfter;
    drawing_ =
        !idle || frame_start - last_drawn >= kIdleDrawInterval || !options_.screenshot.empty();
    world.step();
    // take() stands first so that it is called in every stepped frame; behind event_seen_, the
    // short circuit would skip it whenever an event came in.
    if (FrameActivity::take() || event_seen_) last_moved = frame_start;
    if (drawing_) last_drawn = frame_start;
    ++frames;
    // `frames` already counts the step just made: a limit of 3 quits after the third, and 0 sets
    // no limit.
    if (Application::quit_requested() || (options_.frames > 0 && frames >= options_.frames) ||
        (driver_ && driver_->finished()))
      quit = true;
    // Has to read the picture before the swap, after which the back buffer's content is undefined.
    if (quit && !options_.screenshot.empty() && !write_screenshot(options_.screenshot)) {
      Log::error("cannot write the screenshot " + options_.screenshot);
      world_ = nullptr;
      return 1;
    }
    // Skipped for a frame that was not drawn, so the window keeps its last picture.
    if (drawing_) SDL_GL_SwapWindow(window_);
    // Off screen the surface has nothing to present, so the swap does not flush: the driver
    // would keep queueing every frame's drawing (Mesa's llvmpipe grew by some 130 kB a frame of
    // the main scene, without end). The frame is done; hand it over.
    if (options_.headless) glFlush();
    // A stepped run does not wait for real time, and the last frame leaves without a sleep.
    if (!quit && !stepped) pace(frame_start, idle);
  }
  world_ = nullptr;
  return 0;
}

}  // namespace qv::engine
