#include "ui/window_overlay_controller.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "shell/app_settings.h"
#include "shell/commons.h"
#include "ui/text/arabic_text.h"
#include "ui/text/number_format.h"

namespace qv {

using engine::Object;

void WindowOverlayController::awake() {
  if (instance) return;
  instance = this;
  // A new queue forgets the windows of a scene gone; emptied here rather than when it starts, so
  // a window that a component queues as it starts, before the queue's own start, is kept.
  WindowsOverlaysQueue.clear();
  if (Object* c = object().child(0)) windows_containter = c->get_component<engine::RectTransform>();
}

void WindowOverlayController::start() {
  if (instance != this) return;
  canvas = object().get_component<engine::Canvas>();
  if (windows_containter)
    canvasGroup = windows_containter->object().get_component<engine::CanvasGroup>();
  if (canvasGroup) canvasGroup->alpha = 0;
}

void WindowOverlayController::on_destroy() {
  if (instance != this) return;
  // A scene that ends under a shown window gives the next one its touch control back.
  if (IsActive) Commons::DisableAllTouchControl = false;
  Reset();
}

Object* WindowOverlayController::AddWindow(const Object& window, float delay) {
  if (!instance || !windows_containter) {
    engine::Log::warning("no window layer in this scene for " + window.name());
    return nullptr;
  }
  Object* w = Object::instantiate(window, &windows_containter->object());
  w->set_active(false);
  WindowsOverlaysQueue.push_back(w);
  w->set_name(window.name() + ":" + NumberFormat::default_text(delay));
  WindowUpdated(w);
  return w;
}

void WindowOverlayController::DropQueuedWindow(Object* window) {
  auto at = std::find(WindowsOverlaysQueue.begin(), WindowsOverlaysQueue.end(), window);
  if (at == WindowsOverlaysQueue.end() || at == WindowsOverlaysQueue.begin()) return;
  WindowsOverlaysQueue.erase(at);
  Object::destroy(window);
}

float WindowOverlayController::DelayOf(const Object& window) {
  // The name's pieces between colons, empty ones dropped; the second is the delay.
  std::vector<std::string> pieces;
  const std::string& name = window.name();
  for (size_t at = 0; at <= name.size();) {
    size_t end = std::min(name.find(':', at), name.size());
    if (end > at) pieces.push_back(name.substr(at, end - at));
    at = end + 1;
  }
  return pieces.size() > 1 ? std::strtof(pieces[1].c_str(), nullptr) : 0.0f;
}

void WindowOverlayController::WindowUpdated(Object* target) {
  // Only the front window is armed: one further back is armed when it reaches the front, so a
  // show given up early can never leave the front unshown.
  if (WindowsOverlaysQueue.empty() || WindowsOverlaysQueue.front() != target) return;
  if (pending_window) return;
  pending_window = instance->start_routine(instance->delay_show(target, DelayOf(*target)));
}

engine::Routine WindowOverlayController::delay_show(Object* target, float delay) {
  co_await engine::seconds(delay);
  if (!WindowsOverlaysQueue.empty() && WindowsOverlaysQueue.front() == target) {
    target->set_active(true);
    UpdateLanguageFlip();
    target_alpha = target_cmd::SHOW_WIN;
    Commons::DisableAllTouchControl = true;
    IsActive = true;
  }
  pending_window = {};
}

void WindowOverlayController::update() {
  if (instance != this || !canvasGroup) return;
  // The windows are laid out for a portrait phone: a landscape window scales them to its height,
  // so a tall window still fits; a portrait one keeps the phone's blend of width and height.
  if (canvas)
    canvas->match_width_or_height =
        engine::Application::screen_width() > engine::Application::screen_height() ? 1.0f : 0.5f;
  const float opacity = sm.SmoothValue(static_cast<float>(target_alpha), 0.2f);
  canvasGroup->alpha = std::clamp(opacity, 0.0f, 1.0f);
  if (canvasGroup->alpha < 0.01f && target_alpha == target_cmd::HIDE_WIN) {
    target_alpha = target_cmd::STAND_BY;
    OnEject();
  }
}

void WindowOverlayController::OnEject() {
  if (WindowsOverlaysQueue.empty()) return;
  Object::destroy(WindowsOverlaysQueue.front());
  WindowsOverlaysQueue.pop_front();
  if (!WindowsOverlaysQueue.empty()) WindowUpdated(WindowsOverlaysQueue.front());
  Commons::DisableAllTouchControl = false;
  IsActive = false;
}

void WindowOverlayController::UpdateLanguageFlip() {
  if (!AppSettings::UIElemntsLanguageFlipped || WindowsOverlaysQueue.empty()) return;
  // Templates are laid out for English; each new copy is turned once, when it shows.
  Flip();
}

void WindowOverlayController::FlipShownWindow() {
  if (IsActive && !WindowsOverlaysQueue.empty()) Flip();
}

void WindowOverlayController::Flip() {
  for (ArabicText* a : WindowsOverlaysQueue.front()->get_components_in_children<ArabicText>())
    a->set_enabled(!a->enabled());
  for (Object* o : Object::find_all_with_tag("FlipUI"))
    if (auto* r = o->get_component<engine::RectTransform>())
      r->anchored_position.x = -r->anchored_position.x;
}

engine::Vec2 WindowOverlayController::GetRectSizeInScreenspace(const engine::RectTransform& rect) {
  const engine::Canvas* c = canvas ? canvas : rect.canvas();
  const float scale = c ? c->scale_factor() : 1.0f;
  return {(rect.anchor_max.x - rect.anchor_min.x) * engine::Application::screen_width() +
              rect.size_delta.x * scale,
          (rect.anchor_max.y - rect.anchor_min.y) * engine::Application::screen_height() +
              rect.size_delta.y * scale};
}

void WindowOverlayController::Reset() {
  instance = nullptr;
  WindowsOverlaysQueue.clear();
  canvas = nullptr;
  canvasGroup = nullptr;
  windows_containter = nullptr;
  pending_window = {};
  WindowQueueState::Reset();
}

}  // namespace qv
