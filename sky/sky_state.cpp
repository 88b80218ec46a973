/*
 * Resets the shell's state first, then the sky model's, by delegating to each class.
 */
#include "sky/sky_state.h"

#include "shell/shell_state.h"
#include "sky/astro_main.h"
#include "sky/clock_reading.h"
#include "sky/shown_sky.h"

namespace qv {

void SkyState::Reset() {
  ShellState::Reset();
  AstroMain::Reset();
  ClockReading::Reset();
  ShownSky::Reset();
}

}  // namespace qv
