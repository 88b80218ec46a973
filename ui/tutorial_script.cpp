/*
 * Runs the tutorial as a series of queued overlay windows. start() puts the app in its tutorial
 * state, TutRolling() queues the pages and wires their buttons, and EndTutorial() undoes that
 * state, saves and closes the shown window. `Pages` remembers the queued pages so that SkipTour()
 * can recognise and remove them.
 */
#include "ui/tutorial_script.h"

#include <algorithm>

#include "engine/core/clone_map.h"
#include "engine/ui/button.h"
#include "shell/app_data.h"
#include "shell/app_settings.h"
#include "shell/button_switches.h"
#include "shell/commons.h"
#include "ui/window_overlay_controller.h"

namespace qv {
namespace {

engine::Button* page_button(engine::Object& page) {
  if (engine::Object* b = page.child(1))
    if (auto* button = b->get_component<engine::Button>()) return button;
  return page.get_component_in_children<engine::Button>(true);
}

}  // namespace

void tutorialScript::ResetStatics() {
  Instance = nullptr;
  TutLayr = 0;
  Pages.clear();
}

void tutorialScript::awake() {
  // The first instance keeps the role; on_destroy() therefore clears it only for that one.
  if (!Instance) Instance = this;
}

void tutorialScript::on_destroy() {
  if (Instance == this) Instance = nullptr;
}

void tutorialScript::remap(const engine::CloneMap& map) {
  Template = map.map(Template);
}

void tutorialScript::start() {
  if (!Template && AppSettings::instance) Template = AppSettings::instance->Tutoriles.get();
  AppSettings::LayoutMenuIsShowing = true;
  Commons::DontDisturb = true;
  Commons::EnableZoom = false;
  AppSettings::SideButtonsVisibility(false);
}

void tutorialScript::TutRolling() {
  if (!Template) return;
  bool first = true;
  for (int child : kPageOrder) {
    engine::Object* page_template = Template->child(child);
    if (!page_template) continue;
    engine::Object* page =
        WindowOverlayController::AddWindow(*page_template, first ? 0 : kPageDelay);
    first = false;
    if (!page) continue;
    Pages.emplace_back(page);
    if (engine::Button* b = page_button(*page)) {
      // The page made from template child 6 ends the tutorial; the buttons of the others just move
      // on to the next window.
      if (child == 6)
        b->on_click.add([] { EndTutorial(); });
      else
        b->on_click.add([] { WindowOverlayController::EjectWindow(); });
    }
  }
  // The intro goes, so the first page follows.
  WindowOverlayController::EjectWindow();
}

void tutorialScript::EndTutorial() {
  Pages.clear();
  Commons::DontDisturb = false;
  AppSettings::LayoutMenuIsShowing = false;
  AppData::FirstTimePlayingQ = 1;
  AppData::SaveData();
  AppSettings::SideButtonsVisibility(true);
  WindowOverlayController::EjectWindow();
  // Zoom stays off when the second view is full.
  Commons::EnableZoom = !ButtonSwitches::SecViewIsFull;
}

// Returns true only if the window in front was the intro or a tutorial page; other windows are
// left alone.
bool tutorialScript::SkipTour() {
  if (!WindowOverlayController::IsActive || WindowOverlayController::WindowsOverlaysQueue.empty())
    return false;
  engine::Object* shown = WindowOverlayController::WindowsOverlaysQueue.front();
  if (shown == AppSettings::TutorialIntro.get()) {
    AppData::FirstTimePlayingQ = 1;
    AppData::SaveData();
    WindowOverlayController::EjectWindow();
    return true;
  }
  if (std::find(Pages.begin(), Pages.end(), engine::ObjectRef(shown)) == Pages.end()) return false;
  // The waiting pages go first, because EndTutorial() clears `Pages` and ejects just the shown
  // window; they would otherwise still come up.
  for (const engine::ObjectRef& page : Pages)
    if (engine::Object* p = page.get(); p && p != shown)
      WindowOverlayController::DropQueuedWindow(p);
  EndTutorial();
  return true;
}

void tutorialScript::exist() {
  WindowOverlayController::EjectWindow();
}

}  // namespace qv
