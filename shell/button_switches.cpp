/*
 * Puts the switch counters and routine handles back to the header's start values, repeated here by
 * hand: change a default in both places.
 */
#include "shell/button_switches.h"

namespace qv {

void ButtonSwitches::Reset() {
  EarthModeSwitchFactor = 1;
  LayersDisplay = 0;
  ShowWeatherFactor = 1;
  ChangeTemp = 1;
  MoonViewSwitchFactor = 1;
  SecViewIsFull = false;
  CompassFactor = 1;
  NavigFact = 0;
  MoonBoardersFactor = 1;
  EyeTrackFactor = 1;
  EyeTrackFactor2 = 1;
  expandbtn_factor = 0;
  WaitForPermissionResponse_C = {};
  StartFreeLocationService_C = {};
}

}  // namespace qv
