// StartWeather: --weather, standing in for the weather button until the control buttons exist.
// When it starts (after the camera framing, which hides the weather view at its own start) it
// does what the button's entering step does: the weather switch's counter to the weather view,
// the clock back to the present, the gestures ended, and the weather view's objects shown, which
// enables the weather pipeline and so runs its refresh check. It says so in one log line and
// removes itself. It does not wait for a location permission as the button will.
//
//   engine::Object::create("Start Weather")->add_component<app::StartWeather>();
#pragma once

#include "engine/core/component.h"

namespace qv::app {

class StartWeather : public engine::Cloneable<StartWeather> {
 protected:
  void start() override;
};

}  // namespace qv::app
