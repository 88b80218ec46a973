// SystemdUserTimers: the user's timers through systemd's user manager, as transient timer units
// made with systemd-run.
//
// What it does: available() is true when a user manager listens ($XDG_RUNTIME_DIR/systemd/private
// is a socket, or options.runtime_dir's). start() runs, without a shell (posix_spawnp with an
// argument vector, so nothing in the command is ever read by a shell),
//   systemd-run --user --on-calendar=YYYY-MM-DD HH:MM:SS UTC --timer-property=AccuracySec=1s
//               --unit=UNIT --quiet COMMAND...
// and waits for it; the timer is set when it exits with 0. The unit name must be letters, digits,
// '-' and '_' (anything else is refused before anything runs). A timer whose moment has passed is
// refused too: systemd would never start it.
// What it does not do: remove or list timers, or check that the command exists.
//
//   SystemdUserTimers timers;
//   if (timers.available()) timers.start({"qorvane-reminder-ab12", due, command}, &why);
#pragma once

#include <string>
#include <vector>

#include "platform/notifications/user_timers.h"

namespace qv::platform {

struct SystemdUserTimerOptions {
  // The program that makes transient units (looked up on PATH unless it names a path).
  std::string systemd_run = "systemd-run";
  // Where the user manager's socket is looked for; empty: $XDG_RUNTIME_DIR.
  std::string runtime_dir;
};

class SystemdUserTimers final : public UserTimers {
 public:
  SystemdUserTimers() = default;
  explicit SystemdUserTimers(SystemdUserTimerOptions options) : options_(std::move(options)) {}

  bool available() const override;
  bool start(const UserTimer& timer, std::string* error) override;

  // The argv start() runs for `timer` (with "systemd-run" as its program).
  static std::vector<std::string> command_line(const UserTimer& timer);
  static bool valid_unit(const std::string& unit);

 private:
  SystemdUserTimerOptions options_;
};

}  // namespace qv::platform
