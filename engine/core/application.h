// What the running program knows about its device: the persistent data folder, the screen and its
// safe area, and the few requests that go to the host (open a web page, send the app to the
// background, quit).
//
// The host fills these in before the first scene loads; tests set what they need. Nothing here
// talks to a window system itself.
//
//   std::string file = Application::persistent_data_path() + "/QorS.sdat";
//   Application::open_url("https://example.org");
//   if (Application::screen_width() > Application::screen_height()) ...
#pragma once

#include <functional>
#include <string>

namespace qv::engine {

struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
};

class Application {
 public:
  static const std::string& persistent_data_path() { return data_path_; }
  static void set_persistent_data_path(std::string path) { data_path_ = std::move(path); }

  // Screen size in pixels; the safe area is the part not covered by notches or bars (bottom-left
  // origin, as Input's positions).
  static int screen_width() { return width_; }
  static int screen_height() { return height_; }
  static ScreenRect safe_area();
  static void set_screen(int width, int height);
  // An empty rect (width 0) means the whole screen.
  static void set_safe_area(ScreenRect area) { safe_area_ = area; }
  // A notch stand-in: the safe area is the screen less `top` pixels at the top and `bottom` at
  // the bottom, whatever size the window is resized to (a set_safe_area rectangle wins).
  static void set_safe_insets(float top, float bottom) {
    safe_top_ = top;
    safe_bottom_ = bottom;
  }

  // Opens a web page in the user's browser (through the host's handler; logged when none).
  static void open_url(const std::string& url);
  static void set_url_handler(std::function<void(const std::string&)> handler) {
    url_handler_ = std::move(handler);
  }
  // Sends the app to the background, as the back key does on a phone (through the host's
  // handler; logged when none).
  static void move_task_to_back();
  static void set_move_to_back_handler(std::function<void()> handler) {
    move_to_back_handler_ = std::move(handler);
  }
  static void quit() { quit_requested_ = true; }
  static bool quit_requested() { return quit_requested_; }

 private:
  static std::string data_path_;
  static int width_, height_;
  static ScreenRect safe_area_;
  static inline float safe_top_ = 0, safe_bottom_ = 0;
  static std::function<void(const std::string&)> url_handler_;
  static std::function<void()> move_to_back_handler_;
  static bool quit_requested_;
};

}  // namespace qv::engine
