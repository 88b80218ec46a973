/*
 * Puts process-wide static state back in place, assigning plain fields directly and calling each
 * component's own Reset() where it has one.
 */
#include "shell/shell_state.h"

#include "shell/app_events.h"
#include "shell/app_settings.h"
#include "shell/button_switches.h"
#include "shell/commons.h"
#include "shell/loading_state.h"
#include "shell/native_qor_plugins.h"
#include "shell/shell_link.h"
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
  AppSettings::Reset();
  LoadingState::Reset();
  NativeQorPlugins::Reset();
  // With nothing installed, ShellLink::current() returns its do-nothing instance, so a link object
  // that a test has destroyed is no longer reached.
  ShellLink::install(nullptr);
  ButtonSwitches::Reset();
}

}  // namespace qv
