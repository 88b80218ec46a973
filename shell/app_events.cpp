/*
 * Empties the event lists one by one, since they are separate static members with no common
 * container: a list added to the header needs its own line here.
 */
#include "shell/app_events.h"

namespace qv {

void AppEvents::ClearAll() {
  register_OnCbodies_Updated.clear();
  register_OnTime_Changed.clear();
  register_OnMapRotated_Changed.clear();
  register_PinPointLocation_Changed.clear();
  register_ButtonClicked.clear();
  register_ButtonUP.clear();
  register_TimeSkipped.clear();
  register_IntroFadedOut.clear();
  register_ResolutionChanged.clear();
  register_AnyInputReleased.clear();
  register_AnyInputDown.clear();
  register_ScreenshotDone.clear();
  register_DoubleTouchControlChanged.clear();
  register_UIIsUpdating.clear();
}

}  // namespace qv
