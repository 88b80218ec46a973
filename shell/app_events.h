// AppEvents: the app's hub of parameterless notifications, through which components that know
// nothing of each other learn that the time, the map, the pinned place, the screen, the input or
// the set of shown bodies changed. It carries no data: a listener reads what it needs from the
// static state of whoever raised the event.
//
// Each event has a list `register_<Event>` (add, remove; see AppEventList) and a raise method.
// Raises happen on the main thread inside the frame. A component that listens adds itself when it
// starts (or is enabled) and must remove itself when it is destroyed (or disabled): the hub holds
// plain pointers and never learns that an object went away.
//
//   void SkyPositions::start() {
//     AppEvents::register_OnTime_Changed += AppEventListener::bind<&SkyPositions::Refresh>(this);
//   }
//   void SkyPositions::on_destroy() {
//     AppEvents::register_OnTime_Changed -= AppEventListener::bind<&SkyPositions::Refresh>(this);
//   }
//   AppEvents::OnTime_Changed();
#pragma once

#include "shell/app_event_list.h"

namespace qv {

class AppEvents {
 public:
  // Raised when the number of bodies on the earth disc changed this frame.
  static inline AppEventList register_OnCbodies_Updated;
  static void OnCbodies_Updated() { register_OnCbodies_Updated.raise(); }

  // Raised in every frame in which the Sun marker moves fast, and when a tap on the season bar
  // switches the declination path.
  static inline AppEventList register_OnTime_Changed;
  static void OnTime_Changed() { register_OnTime_Changed.raise(); }

  // Raised when a step of a map rotation drag was made.
  static inline AppEventList register_OnMapRotated_Changed;
  static void OnMapRotated() { register_OnMapRotated_Changed.raise(); }

  // Raised when the pinned place was set from the settings or moved by the user.
  static inline AppEventList register_PinPointLocation_Changed;
  static void OnPinPointLocation_Changed() { register_PinPointLocation_Changed.raise(); }

  // Raised when a control button was pressed, after its press action.
  static inline AppEventList register_ButtonClicked;
  static void OnButtonClicked() { register_ButtonClicked.raise(); }

  // Raised when a control button was released, after its release action.
  static inline AppEventList register_ButtonUP;
  static void OnButtonUP() { register_ButtonUP.raise(); }

  // Raised when a frame came more than 10 seconds after the one before.
  static inline AppEventList register_TimeSkipped;
  static void OnTimeSkipped() { register_TimeSkipped.raise(); }

  // Raised when the loading screen has faded out.
  static inline AppEventList register_IntroFadedOut;
  static void OnIntroFadedOut() { register_IntroFadedOut.raise(); }

  // Raised when the screen's width plus height changed.
  static inline AppEventList register_ResolutionChanged;
  static void OnResolutionChanged() { register_ResolutionChanged.raise(); }

  // Raised when any input turned from active to inactive.
  static inline AppEventList register_AnyInputReleased;
  static void OnAnyInputReleased() { register_AnyInputReleased.raise(); }

  // Raised when any input turned from inactive to active.
  static inline AppEventList register_AnyInputDown;
  static void OnAnynputCDown() { register_AnyInputDown.raise(); }

  // Raised when the screen has been read into the capture texture.
  static inline AppEventList register_ScreenshotDone;
  static void OnScreenshotDone() { register_ScreenshotDone.raise(); }

  // Raised when the zoom or the camera position is still settling.
  static inline AppEventList register_DoubleTouchControlChanged;
  static void OnDoubleTouchControlChanged() { register_DoubleTouchControlChanged.raise(); }

  // Raised when the interface is being laid out again.
  static inline AppEventList register_UIIsUpdating;
  static void OnUIIsUpdating() { register_UIIsUpdating.raise(); }

  // Empties every list (tests, and a process that tears its scenes down for good).
  static void ClearAll();
};

}  // namespace qv
