#include "shell/shell_state.h"

#include "shell/app_events.h"
#include "shell/app_settings.h"
#include "shell/button_switches.h"
#include "shell/commons.h"
#include "ui/text/text_sink.h"
#include "ui/text/view_unit.h"

namespace qv {

void ShellState::Reset() {
  ViewUnit::Reset();
  TextSink::set_mesh_factory(nullptr);
  AppEvents::ClearAll();
  Commons::main_language = AppLanguage::Eng;
  Commons::UpdateLanguageNumbers();
  Commons::DisableAllTouchControl = false;
  Commons::DontDisturb = false;
  Commons::EnableZoom = true;
  AppSettings::ItIsAwallpaper = false;
  AppSettings::Sun_Moon_SmoothedSpeed = 0.05f;
  AppSettings::LayoutMenuIsShowing = false;
  AppSettings::UIElemntsLanguageFlipped = false;
  AppSettings::SideButtons.clear();
  AppSettings::MoonEventCalobj = {};
  ButtonSwitches::Reset();
}

}  // namespace qv
