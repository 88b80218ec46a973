// UserTimers: the user's timers of the machine, which start a command at a moment whether the app
// runs or not.
//
// What it does: an interface; start() hands one timer over: a unit name, the UTC moment and the
// command (program and arguments) to run then. available() says whether the machine has a
// manager for the user's timers at all. A SystemdUserTimers (systemd-run --user) is in use unless
// the app or a test has installed another one.
// What it does not do: run the command itself, or tell whether it ran.
//
//   UserTimers& timers = UserTimers::current();
//   if (timers.available())
//     timers.start({"qorvane-reminder-1f", moment, {"/usr/bin/qorvane", "--fire-reminder", "1f"}},
//                  &why);
//   FakeUserTimers fake;
//   UserTimers* before = UserTimers::install(&fake);   // ... UserTimers::install(before);
#pragma once

#include <string>
#include <vector>

#include "engine/core/date_time.h"

namespace qv::platform {

struct UserTimer {
  // Letters, digits, '-' and '_' only.
  std::string unit;
  engine::DateTime utc;
  // argv: the program first.
  std::vector<std::string> command;
};

class UserTimers {
 public:
  virtual ~UserTimers() = default;

  virtual bool available() const = 0;
  // False, with `error` saying why, when the timer was not set.
  virtual bool start(const UserTimer& timer, std::string* error) = 0;

  // The timers in use.
  static UserTimers& current();
  // Installs `timers` (not owned; nullptr restores the default) and returns the one installed
  // before (nullptr when that was the default).
  static UserTimers* install(UserTimers* timers);
};

}  // namespace qv::platform
