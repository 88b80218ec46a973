// The user's timers through systemd-run, with a stand-in systemd-run that records its argument
// vector (the real user manager is never touched), and the timers' fake.
#include "platform/notifications/systemd_user_timers.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "platform/notifications/fake_user_timers.h"

namespace qv::platform {
namespace {

namespace fs = std::filesystem;
using engine::DateTime;
using engine::DateTimeKind;

class SystemdUserTimersTest : public ::testing::Test {
 protected:
  SystemdUserTimersTest() {
    dir_ = fs::temp_directory_path() / ("qv_timers_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  ~SystemdUserTimersTest() override { fs::remove_all(dir_); }

  // A systemd-run that writes each argument on a line of `argv.txt` and exits with `status`.
  std::string stand_in(int status) {
    const fs::path program = dir_ / "systemd-run";
    // $0 is written before the arguments, so the record begins with the program's own path. A path
    // sent to a stream comes out in double quotes, which the shell reads as one word even if the
    // folder's name has a space.
    std::ofstream(program) << "#!/bin/sh\nfor a in \"$0\" \"$@\"; do printf '%s\\n' \"$a\"; done > "
                           << (dir_ / "argv.txt") << "\nexit " << status << "\n";
    // A new file has no execute right, and without it the program could not be started.
    fs::permissions(program, fs::perms::owner_all);
    return program.string();
  }
  // Gives one entry per argument, as long as no argument holds a newline. If the program never
  // ran, the file is missing and the result is empty.
  std::vector<std::string> recorded() {
    std::ifstream in(dir_ / "argv.txt");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
      lines.push_back(l);
    return lines;
  }

  fs::path dir_;
};

// Far enough ahead that start does not refuse it as past, and in UTC so that the expected calendar
// text does not depend on the machine's zone.
const DateTime kDue(2099, 4, 23, 20, 1, 0, 0, DateTimeKind::Utc);

TEST_F(SystemdUserTimersTest, StartsATransientTimerThatRunsTheCommandWithItsWordsAsTheyAre) {
  SystemdUserTimerOptions options;
  options.systemd_run = stand_in(0);
  SystemdUserTimers timers(options);
  // A word a shell would split or expand arrives as one argument.
  const UserTimer timer{"qorvane-reminder-1f2e",
                        kDue.add_milliseconds(400),
                        {"/opt/q v/qorvane", "--fire-reminder", "1f2e", "--data-dir", "$HOME; rm"}};
  std::string why;
  ASSERT_TRUE(timers.start(timer, &why)) << why;
  // The moment is 20:01:00.400 but the calendar text says 20:01:01: it has whole seconds, and
  // rounding up keeps the timer from running early. The command's words follow the options
  // unchanged.
  const std::vector<std::string> expected = {options.systemd_run,
                                             "--user",
                                             "--on-calendar=2099-04-23 20:01:01 UTC",
                                             "--timer-property=AccuracySec=1s",
                                             "--unit=qorvane-reminder-1f2e",
                                             "--quiet",
                                             "/opt/q v/qorvane",
                                             "--fire-reminder",
                                             "1f2e",
                                             "--data-dir",
                                             "$HOME; rm"};
  EXPECT_EQ(recorded(), expected);
}

TEST_F(SystemdUserTimersTest, RefusesWhatItCannotSetAndSaysWhy) {
  struct Case {
    const char* what;
    int status;
    UserTimer timer;
    std::string why;
  };
  const std::vector<Case> cases = {
      {"a unit name with a slash", 0, {"a/b", kDue, {"q"}}, "not a unit name: 'a/b'"},
      {"no command", 0, {"ok", kDue, {}}, "a timer needs a command"},
      {"a past moment",
       0,
       {"ok", DateTime(2001, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc), {"q"}},
       "the moment 2001-01-01T00:00:00.000Z has passed"},
      {"systemd-run failing", 1, {"ok", kDue, {"q"}}, " did not set the timer (status 1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the record of the case before, or the check at the end of the loop could see a file
    // that this case did not write. Removing a missing file is no error.
    fs::remove(dir_ / "argv.txt");
    SystemdUserTimerOptions options;
    options.systemd_run = stand_in(c.status);
    std::string why;
    EXPECT_FALSE(SystemdUserTimers(options).start(c.timer, &why));
    // Only the end is compared, as the text for the failing run starts in the middle of its
    // message.
    EXPECT_TRUE(why.ends_with(c.why)) << why;
    // The record exists only in the case with status 1, which shows that the other refusals came
    // before the launch.
    EXPECT_EQ(fs::exists(dir_ / "argv.txt"), c.status != 0);
  }
}

TEST_F(SystemdUserTimersTest, AvailableOnlyWhereTheUserManagersSocketIs) {
  SystemdUserTimerOptions options;
  // Points the check at the scratch folder, so the answer does not depend on whether this machine
  // has a user manager.
  options.runtime_dir = dir_.string();
  EXPECT_FALSE(SystemdUserTimers(options).available());
  fs::create_directories(dir_ / "systemd");
  // A plain file of the right name must not be enough.
  std::ofstream(dir_ / "systemd" / "private") << "not a socket";
  EXPECT_FALSE(SystemdUserTimers(options).available());
  // bind fails if the path already exists, so the plain file has to go first.
  fs::remove(dir_ / "systemd" / "private");

  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string path = (dir_ / "systemd" / "private").string();
  // sun_path is a short fixed array. The strict comparison leaves room for the closing zero, which
  // is already there because addr was zeroed.
  ASSERT_LT(path.size(), sizeof addr.sun_path);
  path.copy(addr.sun_path, path.size());
  // bind creates the socket file. Nothing listens on it, so available is satisfied by the socket's
  // presence alone.
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  EXPECT_TRUE(SystemdUserTimers(options).available());
  ::close(fd);
}

TEST(FakeUserTimers, RecordsTheCommandLineTheSystemdTimersWouldRun) {
  FakeUserTimers fake;
  const UserTimer timer{"qorvane-reminder-ab", kDue, {"qorvane", "--fire-reminder", "ab"}};
  std::string why;
  ASSERT_TRUE(fake.start(timer, &why));
  ASSERT_EQ(fake.started.size(), 1u);
  // The fake records what command_line builds, so tests that use it see the real argument vector.
  EXPECT_EQ(fake.started[0].argv, SystemdUserTimers::command_line(timer));
  fake.has_user_manager = false;
  EXPECT_FALSE(fake.start(timer, &why));
  EXPECT_EQ(why, "no user manager (fake)");
  // A refused start leaves no record.
  EXPECT_EQ(fake.started.size(), 1u);
}

}  // namespace
}  // namespace qv::platform
