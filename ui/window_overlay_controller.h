// WindowOverlayController: the one queue every modal window of the app goes through. Windows wait
// first in, first out; only the front one is shown. A shown window fades in over the map (the
// whole window layer fades, smooth time 0.2 s) and switches the map's touch control off; closing
// it fades the layer out, destroys the window, switches touch control back on and, after its own
// delay counted from then, shows the next queued window.
//
// What it does: copies a window's template into the layer (inactive until shown), remembers the
// window's show delay in its name ("Rise Set:0", "Tutorial Page:4"), shows the front window after
// its delay, mirrors it for the Arabic layout when it shows (the Arabic text components of the
// window switch, every active object tagged "FlipUI" has its x mirrored), fades and ejects. The
// front window is always the one armed, so a window added behind the shown one, or during its
// fade-out, is shown once the windows before it are gone.
// In a landscape window the windows scale to its height, so one laid out for a phone fits.
// What it does not do: know what a window holds, or close one by itself. The frosted background
// behind a window ("UI BG") is the background's own (UIBG_Capture).
//
// Scene contract: the controller sits on the window layer's canvas; its first child is the
// container of the windows and carries the canvas group that fades them. One per scene; the first
// one created is `instance`.
//
// Units below the interface layer close the shown window and read whether one is shown through
// WindowQueueState (map/window_queue_state.h), which these static names refer to.
//
//   Object* w = WindowOverlayController::AddWindow(*templates->child(4), 0);   // next frame
//   w->transform().find("Close")->object().get_component<Button>()->on_click.add(
//       [] { WindowOverlayController::EjectWindow(); });
//   if (WindowOverlayController::IsActive) { /* a window is over the map */ }
#pragma once

#include <deque>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/vec.h"
#include "map/smoothing_float.h"
#include "map/window_queue_state.h"

namespace qv::engine {
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace qv::engine

namespace qv {

class WindowOverlayController : public engine::Cloneable<WindowOverlayController> {
 public:
  static inline WindowOverlayController* instance = nullptr;
  // Every window added and not yet ejected; the front one is shown or waiting for its delay.
  static inline std::deque<engine::Object*> WindowsOverlaysQueue;
  static inline engine::Canvas* canvas = nullptr;
  static inline engine::CanvasGroup* canvasGroup = nullptr;
  static inline engine::RectTransform* windows_containter = nullptr;
  static inline target_cmd& target_alpha = WindowQueueState::target_alpha;
  // The one delayed show that is waiting; empty when none.
  static inline engine::RoutineHandle pending_window{};
  static inline bool& IsActive = WindowQueueState::IsActive;
  // The layer's smoothed opacity and its velocity.
  SmoothingFloat sm;

  // Queues a copy of `window` (a template whose name holds no ':'), shown `delay` seconds after
  // it reaches the front (0: the next frame). Returns the copy, inactive, so the caller can wire
  // its buttons before it shows; none when the scene has no window layer.
  static engine::Object* AddWindow(const engine::Object& window, float delay);
  // Fades the shown window out; see WindowQueueState::EjectWindow.
  static void EjectWindow() { WindowQueueState::EjectWindow(); }
  // Takes a window that waits behind the front one out of the queue and destroys it; the front
  // window is left alone (EjectWindow closes it).
  static void DropQueuedWindow(engine::Object* window);
  // The rectangle's size in screen pixels: the anchors' span of the screen plus the size delta
  // times the canvas scale.
  static engine::Vec2 GetRectSizeInScreenspace(const engine::RectTransform& rect);
  // Mirrors the front window for the Arabic layout (only while the interface is flipped).
  static void UpdateLanguageFlip();
  // Mirrors the shown window once more, after the interface language was switched under it.
  static void FlipShownWindow();

  // The queue's static state back to what a new process starts with.
  static void Reset();

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void on_destroy() override;

 private:
  static void WindowUpdated(engine::Object* target);
  engine::Routine delay_show(engine::Object* target, float delay);
  static void OnEject();
  // Switches the front window's Arabic texts and mirrors every active "FlipUI" object.
  static void Flip();
  // The delay read back from a queued window's name; 0 when it holds none.
  static float DelayOf(const engine::Object& window);
};

}  // namespace qv
