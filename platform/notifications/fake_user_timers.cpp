/*
 * Stores a copy of each timer beside the real command line, without start()'s checks on unit,
 * command or moment.
 */
#include "platform/notifications/fake_user_timers.h"

#include "platform/notifications/systemd_user_timers.h"

namespace qv::platform {

bool FakeUserTimers::start(const UserTimer& timer, std::string* error) {
  if (!has_user_manager) {
    if (error) *error = "no user manager (fake)";
    return false;
  }
  started.push_back({timer, SystemdUserTimers::command_line(timer)});
  return true;
}

}  // namespace qv::platform
