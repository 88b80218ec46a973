#include "ui/app_shell_link.h"

#include "engine/core/log.h"
#include "location/gps.h"
#include "map/celestial_bodies.h"
#include "platform/location/location_service.h"
#include "shell/app_settings.h"
#include "shell/button_switches.h"
#include "ui/window_dialog.h"

#include "ui/window_overlay_controller.h"
namespace qv {

void AppShellLink::LocateMeFunction() {
  // A place the user configured is theirs already: there is nothing to ask.
  if (platform::LocationService::current().reads_the_device())
    AppSettings::HandleLocationAcessRejection(kLocateMeTitle, kLocateMeReason);
  if (!platform::LocationService::current().enabled_by_user()) {
    ShowLocationPlea();
    return;
  }
  if (!AppSettings::instance) {
    engine::Log::warning("locate me: this scene has no app shell to run the read");
    return;
  }
  AppSettings::instance->stop_routine(ButtonSwitches::StartFreeLocationService_C);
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

  ButtonSwitches::StartFreeLocationService_C =
      AppSettings::instance->start_routine(GPS::StartFreeLocationService());
}

void AppShellLink::ShowLocationPlea() {
  WindowDialog::OpenPlea();
}

void AppShellLink::UpdateLonLatFromSavedData() {
  CelestialBodies::UpdateLonLatFromSavedData();
}

}  // namespace qv
