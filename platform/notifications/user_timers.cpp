/*
 * A plain global pointer overrides the systemd timers, which are built at the first current() call
 * even when others are installed.
 */
#include "platform/notifications/user_timers.h"

#include "platform/notifications/systemd_user_timers.h"

namespace qv::platform {
namespace {

UserTimers* installed = nullptr;

}  // namespace

UserTimers& UserTimers::current() {
  static SystemdUserTimers systemd;
  return installed ? *installed : systemd;
}

UserTimers* UserTimers::install(UserTimers* timers) {
  UserTimers* before = installed;
  installed = timers;
  return before;
}

}  // namespace qv::platform
