// ButtonSwitches: the control buttons' switch counters and their running routines, kept here at
// the bottom of the app because the map, the weather view, the windows and the shell's location
// handlers read or reset them while the buttons themselves sit in the interface layer above.
// The buttons' own static names refer to these.
//
// Two-state switches: the counter is incremented; an old value of 0 performs the switch's action
// A, a new value of 2 its action B; then it is reduced modulo 2 (modulo 3 for the map display
// modes). Forcing a switch means setting its counter and calling its operation.
//
//   if (ButtonSwitches::CompassFactor == 0) { /* compass mode is on */ }
//   ButtonSwitches::ShowWeatherFactor = 1;   // the weather switch back to the plain view
#pragma once

#include <cstdint>

#include "engine/core/routine_scheduler.h"

namespace qv {

struct ButtonSwitches {
  static inline int32_t EarthModeSwitchFactor = 1;  // map display mode 1, 2 or 0 (= 3)
  static inline int32_t LayersDisplay = 0;          // the lines switch
  static inline int32_t ShowWeatherFactor = 1;      // 1 = plain view, 0 = weather view
  static inline int32_t ChangeTemp = 1;             // the temperature unit switch
  static inline int32_t MoonViewSwitchFactor = 1;   // 1 = normal view, 0 = full-screen Moon
  static inline bool SecViewIsFull = false;         // the full-screen Moon view is shown
  static inline int32_t CompassFactor = 1;          // 1 = compass mode off, 0 = on
  static inline int32_t NavigFact = 0;              // 0 = location picker closed, 1 = open
  static inline int32_t MoonBoardersFactor = 1;     // the border switch
  static inline int32_t EyeTrackFactor = 1;         // the two eye-track switches
  static inline int32_t EyeTrackFactor2 = 1;
  static inline int32_t expandbtn_factor = 0;  // 0 = interface shown, 1 = hidden
  // The weather switch's wait for the location permission, and the locate-me read; the location
  // handlers stop both when access is denied. Empty when none runs.
  static inline engine::RoutineHandle WaitForPermissionResponse_C{};
  static inline engine::RoutineHandle StartFreeLocationService_C{};

  // Every field back to its start value (routines are not stopped: they end with their owners).
  static void Reset();
};

}  // namespace qv
