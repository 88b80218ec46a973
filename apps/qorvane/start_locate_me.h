// StartLocateMe: --locate-me, standing in for the locate-me button until the control buttons
// exist. When it starts (in the first frame, once the window queue runs, so that a permission
// question can show) it runs the locate-me action as the button does — ask for location access,
// then the plea when the device location is off or else the locate-me read — and removes itself.
//
//   engine::Object::create("Start Locate Me")->add_component<app::StartLocateMe>();
#pragma once

#include "engine/core/component.h"

namespace qv::app {

class StartLocateMe : public engine::Cloneable<StartLocateMe> {
 protected:
  void start() override;
};

}  // namespace qv::app
