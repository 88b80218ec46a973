#include "ui/app_shell_link.h"

#include "engine/core/log.h"
#include "location/gps.h"
#include "map/celestial_bodies.h"
#include "platform/location/location_service.h"
#include "shell/app_settings.h"
#include "shell/button_switches.h"
#include "ui/allbutton_cont.h"
#include "ui/window_dialog.h"
#include "ui/window_overlay_controller.h"

namespace qv {

void AppShellLink::LocateMeFunction() {
  AllbuttonCont::LocateMeFunction();
}

void AppShellLink::ShowLocationPlea() {
  WindowDialog::OpenPlea();
}

void AppShellLink::UpdateLonLatFromSavedData() {
  CelestialBodies::UpdateLonLatFromSavedData();
}

engine::Object* AppShellLink::AddWindow(const engine::Object& window, float delay) {
  return WindowOverlayController::AddWindow(window, delay);
}

bool AppShellLink::EjectShownWindow() {
  if (!WindowOverlayController::IsActive) return false;
  WindowOverlayController::EjectWindow();
  return true;
}

engine::Object* AppShellLink::WindowLayer() {
  WindowOverlayController* queue = WindowOverlayController::instance;
  return queue ? &queue->object() : nullptr;
}

void AppShellLink::RelayoutShownWindow() {
  WindowOverlayController::FlipShownWindow();
}

int AppShellLink::BodyFlags() {
  return CelestialBodies::cbodies_flag;
}

void AppShellLink::SetBodyFlags(int flags) {
  CelestialBodies::cbodies_flag = flags;
}

}  // namespace qv
