/*
 * Switches to the weather view in one pass: the shared view, gesture and clock state is set before
 * the weather objects are shown, so they come up with it in place.
 */
#include "apps/qorvane/start_weather.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "map/camer_resize.h"
#include "map/touch_control.h"
#include "shell/button_switches.h"
#include "time/time_date.h"

namespace qv::app {

void StartWeather::start() {
  engine::Log::info("The weather view is switched on by --weather, as the weather button will");
  ButtonSwitches::ShowWeatherFactor = 0;
  TouchControl::RsetEveryThing();
  TimeDate::EngineOffsetHours = 0;
  if (CamerResize::Instance) CamerResize::Instance->showWeatherBars(true);
  engine::Object::destroy(&object());
}

}  // namespace qv::app
