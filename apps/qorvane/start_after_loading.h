// StartAfterLoading: what the command line asks to do at start (--place, --locate-me, --weather,
// --open), done as its buttons would be pressed: once the loading screen has gone and the app's
// scene is there. It survives the load of that scene and removes itself when it has acted.
//
//   auto* s = engine::Object::create("Start Actions")->add_component<app::StartAfterLoading>();
//   s->actions = [] { /* make the start-up stand-ins */ };
#pragma once

#include <functional>

#include "engine/core/component.h"

namespace qv::app {

class StartAfterLoading : public engine::Cloneable<StartAfterLoading> {
 public:
  std::function<void()> actions;

 protected:
  void awake() override;
  void update() override;
};

}  // namespace qv::app
