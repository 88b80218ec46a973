/*
 * Keeps the program's device state in static members and passes requests to the host's handlers,
 * or logs them when no handler is set.
 */
#include "engine/core/application.h"

#include <algorithm>

#include "engine/core/log.h"

namespace qv::engine {

std::string Application::data_path_ = ".";
int Application::width_ = 540;
int Application::height_ = 1080;
ScreenRect Application::safe_area_;
std::function<void(const std::string&)> Application::url_handler_;
std::function<void()> Application::move_to_back_handler_;
bool Application::quit_requested_ = false;

ScreenRect Application::safe_area() {
  // A rectangle with both sides positive wins over the insets. Otherwise the bottom inset is
  // clamped first and the top gets what is left: at height 1080, bottom 100 and top 1000 give 980,
  // so the height ends at 0, not below.
  if (safe_area_.width > 0 && safe_area_.height > 0) return safe_area_;
  const float h = static_cast<float>(height_);
  const float bottom = std::clamp(safe_bottom_, 0.0f, h);
  const float top = std::clamp(safe_top_, 0.0f, h - bottom);
  return {0, bottom, static_cast<float>(width_), h - top - bottom};
}

void Application::set_screen(int width, int height) {
  width_ = width;
  height_ = height;
}

void Application::open_url(const std::string& url) {
  if (url_handler_)
    url_handler_(url);
  else
    Log::info("open url: " + url);
}

void Application::move_task_to_back() {
  if (move_to_back_handler_)
    move_to_back_handler_();
  else
    Log::info("move task to back");
}

}  // namespace qv::engine
