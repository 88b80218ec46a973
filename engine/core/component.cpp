/*
 * Ties a component to its object and to the current world. A change of the enabled flag is
 * reported to the world, and routines run in the world's scheduler under the component that
 * started them.
 */
#include "engine/core/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace qv::engine {

Component::~Component() = default;

Transform& Component::transform() const {
  return object_->transform();
}

void Component::set_enabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // Without an object there is nothing to report; the flag is only stored.
  if (object_) World::current().enable_changed(this);
}

bool Component::is_active_and_enabled() const {
  return live_;
}

RoutineHandle Component::start_routine(Routine routine) {
  // The empty handle returned here is accepted by stop_routine() and routine_running(), which test
  // it first.
  if (!object_ || !object_->active_in_hierarchy() || destroy_pending_) return {};
  return World::current().routines().start(this, std::move(routine));
}

void Component::stop_routine(RoutineHandle handle) {
  if (handle) World::current().routines().stop(handle);
}

void Component::stop_all_routines() {
  World::current().routines().stop_owned_by(this);
}

bool Component::routine_running(RoutineHandle handle) const {
  return handle && World::current().routines().running(handle);
}

bool Component::on_message(std::string_view, const std::string&) {
  return false;
}

std::string Component::type_name() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  // __cxa_demangle() returns malloc'd memory, or null on failure, which free() also takes.
  std::free(demangled);
  return name;
}

}  // namespace qv::engine
