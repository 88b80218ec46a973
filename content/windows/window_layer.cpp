/*
 * Assembles the layer that windows are shown on: a canvas with an empty container for the shown
 * copies, the queue that fills it, and an inactive holder with the dialog templates. The container
 * is made before the holder because child order matters to the queue.
 */
#include "content/windows/window_layer.h"

#include "content/windows/message_windows.h"
#include "content/windows/permission_window.h"
#include "content/windows/rise_set_window.h"
#include "content/windows/screenshot_window.h"
#include "content/windows/time_picker_window.h"
#include "content/windows/two_input_window.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "ui/window_dialog.h"
#include "ui/window_overlay_controller.h"

namespace qv::content {

using namespace qv::engine;

Object* build_window_layer() {
  Object* layer = Object::create("Window Overlay");
  auto* canvas = layer->add_component<Canvas>();
  canvas->reference_resolution = {1080, 1920};
  canvas->sort_order = 100;
  layer->add_component<RectTransform>();
  // The container first: the queue takes its first child as the windows' parent.
  Object* windows = Object::create("Windows", layer);
  windows->add_component<RectTransform>()->stretch_to_parent();
  // Transparent while no window is open; the queue raises it.
  windows->add_component<CanvasGroup>()->alpha = 0;
  layer->add_component<WindowOverlayController>();

  Object* templates = Object::create("Dialog Templates", layer);
  templates->add_component<RectTransform>()->stretch_to_parent();
  // Switched off before the templates are built, so none of them shows while it is being made.
  templates->set_active(false);
  build_alert_window(templates);
  build_time_picker_window(templates);
  build_location_plea_window(templates);
  build_rise_set_window(templates);
  build_screenshot_window(templates);
  install_permission_window(templates);
  build_two_input_window(templates);
  // Static, like the template the two-input window sets for itself: building another layer points
  // both at the newer templates.
  WindowDialog::Templates = templates;
  return layer;
}

}  // namespace qv::content
