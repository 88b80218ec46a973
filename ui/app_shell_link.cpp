/*
 * Hands the app shell's requests to the map scene: button actions to AllbuttonCont and ButtonS,
 * windows to WindowOverlayController, the saved place and body flags to CelestialBodies. The class
 * adds no state of its own. Its longer methods render the Moon to test its shading and create the
 * tutorial on first use.
 */
#include "ui/app_shell_link.h"

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "location/gps.h"
#include "map/celestial_bodies.h"
#include "map/celestial_visualizer.h"
#include "platform/location/location_service.h"
#include "shell/app_settings.h"
#include "shell/button_switches.h"
#include "ui/allbutton_cont.h"
#include "ui/button_s.h"
#include "ui/screen_shot.h"
#include "ui/tutorial_script.h"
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

// False tells the caller that no window was up and nothing was ejected.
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

void AppShellLink::ToggleVenus() {
  ButtonS::CB2();
}

void AppShellLink::ResetFulScMoon(int factor) {
  AllbuttonCont::ResetFulScMoon(factor);
}

void AppShellLink::NoteButtonChoiceVanish() {
  AllbuttonCont::choiceSpriteVanish_NoteButton();
}

// Renders the Moon into a texture for the moment jd and reads one pixel: a channel average below
// 0.5 is dark, so (0.2, 0.3, 0.4), averaging 0.3, gives true. An empty result means the test could
// not run, unlike false, which means a lit pixel.
std::optional<bool> AppShellLink::SphereMappingTestIsDark(double jd) {
  engine::Object* moon = engine::Object::find("Prosdural Moon");
  const int earth = engine::Layers::layer("Earth");
  if (!moon || earth < 0) return std::nullopt;
  // The sphere turned and lit for that moment; the next frame turns it back to the clock's.
  if (CelestialVisualizer::Instance) CelestialVisualizer::Instance->UpdateAngle(jd, false);
  // The render mask takes in Earth, Sun and Water, so the Moon joins the Earth layer for the shot
  // and leaves it before the early returns below.
  moon->set_layer(earth);
  std::shared_ptr<engine::RenderTexture> target;
  const bool drawn = ScreenShot::Render2DQuadToRendertexture(
      target, *moon, 20, {0, 0, 0}, true, 0.5f, engine::Layers::mask({"Earth", "Sun", "Water"}));
  moon->set_layer(engine::Layers::kDefault);
  if (!drawn || target->width() <= 10 || target->height() <= 10) return std::nullopt;
  engine::Texture2D pixels(target->width(), target->height(), engine::TextureFormat::Rgba32, true);
  if (!pixels.read_pixels(*target)) return std::nullopt;
  const engine::Color c = pixels.get_pixel(10, 10);
  return (c.r + c.g + c.b) / 3 < 0.5f;
}

// An existing tutorial is reused; a new one gets its template before TutRolling runs.
void AppShellLink::StartTutorial() {
  if (!tutorialScript::Instance) {
    auto* tutorial = engine::Object::create("Tutorial")->add_component<tutorialScript>();
    if (AppSettings::instance) tutorial->Template = AppSettings::instance->Tutoriles.get();
  }
  ++tutorialScript::TutLayr;  // the intro's button, as the tutorial buttons count
  tutorialScript::Instance->TutRolling();
}

bool AppShellLink::SkipTutorial() {
  return tutorialScript::SkipTour();
}

}  // namespace qv
