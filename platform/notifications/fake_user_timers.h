// FakeUserTimers: user timers for tests. Records the command line the systemd timers would run
// for each timer, and can play a machine without a user manager.
//
// What it does: while `has_user_manager`, start() keeps the timer and
// SystemdUserTimers::command_line(timer) in `started`; otherwise it fails with "no user manager
// (fake)" and keeps nothing.
// What it does not do: run anything.
//
//   FakeUserTimers fake;
//   UserTimers* before = UserTimers::install(&fake);
//   ... EXPECT_EQ(fake.started.at(0).argv.at(0), "systemd-run");
//   UserTimers::install(before);
#pragma once

#include <string>
#include <vector>

#include "platform/notifications/user_timers.h"

namespace qv::platform {

class FakeUserTimers final : public UserTimers {
 public:
  struct Started {
    UserTimer timer;
    std::vector<std::string> argv;
  };
  bool has_user_manager = true;
  std::vector<Started> started;

  bool available() const override { return has_user_manager; }
  bool start(const UserTimer& timer, std::string* error) override;
};

}  // namespace qv::platform
