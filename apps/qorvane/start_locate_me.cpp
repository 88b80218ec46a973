/*
 * Calls the shell's locate-me function from start(), then destroys this component.
 */
#include "apps/qorvane/start_locate_me.h"

#include "engine/core/object.h"
#include "shell/shell_link.h"

namespace qv::app {

void StartLocateMe::start() {
  ShellLink::current().LocateMeFunction();
  engine::Object::destroy(this);
}

}  // namespace qv::app
