/*
 * Calls the static reset of each interface class in turn; AllbuttonCont has just its one flag
 * cleared here. New process-wide state in this layer must be reset here or in its class's own
 * reset.
 */
#include "ui/ui_state.h"

#include "moon_events/moon_events_state.h"
#include "ui/allbutton_cont.h"
#include "ui/button_s.h"
#include "ui/screen_shot.h"
#include "ui/tutorial_script.h"
#include "ui/ui_engine.h"
#include "ui/uibg_capture.h"
#include "ui/window_dialog.h"
#include "ui/window_overlay_controller.h"

namespace qv {

void UiState::Reset() {
  MoonEventsState::Reset();
  WindowOverlayController::Reset();
  WindowDialog::Reset();
  ButtonS::ResetStatics();
  AllbuttonCont::AllowNoteAdding = false;
  UIEngine::ResetStatics();
  tutorialScript::ResetStatics();
  ScreenShot::Reset();
  UIBG_Capture::Reset();
}

}  // namespace qv
