/*
 * Turns the name in open into one call that opens a window, and keeps the returned object only to
 * learn whether that worked. An unknown name and a window that could not open both leave the
 * pointer null and end in the same warning. The component destroys itself either way.
 */
#include "apps/qorvane/start_window.h"

#include "content/windows/moon_events_panel.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "map/celestial_visualizer.h"
#include "shell/commons.h"
#include "ui/screen_shot.h"
#include "ui/text/arabic_text.h"
#include "ui/window_dialog.h"

namespace qv::app {

void StartWindow::start() {
  engine::Object* shown = nullptr;
  if (open == "time-picker") {
    shown = WindowDialog::Open(WindowDialogType::ChooseTime);
  } else if (open == "rise-set") {
    if (body != 0) CelestialVisualizer::PickCbodyBody(true, body);
    shown = WindowDialog::Open(WindowDialogType::RiseSetTimes);
  } else if (open == "moon-events") {
    shown = content::open_moon_events_panel(
        year, distance_tab ? content::MoonEventsTab::Distance : content::MoonEventsTab::Phases);
  } else if (open == "screenshot") {
    // As the share button: a capture of the map without a card, shown in the dialog.
    ScreenShot::ShowScreenshotDialog(ScreenshotCard::Default);
    // The dialog is read from its shared pointer after the call, so a null there leads to the
    // warning below.
    shown = ScreenShot::dialog.get();
  } else if (open == "alert") {
    shown = WindowDialog::OpenAlert(
        "Qorvane", Commons::main_language == AppLanguage::Arb
                       ? ArabicText::arabn("الشمس والقمر والكواكب فوق الأرض، الآن أو في أي لحظة.")
                       : "The Sun, the Moon and the planets over the Earth, now or at any moment.");
  }
  if (!shown) engine::Log::warning("--open " + open + ": this scene cannot open that window");
  engine::Object::destroy(this);
}

}  // namespace qv::app
