/*
 * Sets a timer by running systemd-run and judging its exit status. start() checks the unit, the
 * command and the moment, takes the words from command_line(), puts the configured program in
 * front, spawns it and waits. It does not consult available(), so without a user manager the
 * failure shows up as a failed run.
 */
#include "platform/notifications/systemd_user_timers.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/time_span.h"

extern char** environ;

namespace qv::platform {
namespace {

// "2024-04-23 20:01:00 UTC", the moment rounded up to its next whole second, so the timer never
// starts before it.
std::string calendar_of(const engine::DateTime& utc) {
  constexpr int64_t kSecond = engine::TimeSpan::kTicksPerSecond;
  const int64_t ticks = utc.ticks();
  const int64_t rem = ticks % kSecond;
  // Adding in ticks carries into the larger fields: 23:59:59.5 becomes 00:00:00 of the next day,
  // while a whole second stays as it is.
  const engine::DateTime t =
      rem == 0 ? utc : engine::DateTime(ticks - rem + kSecond, engine::DateTimeKind::Utc);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d UTC", t.year(), t.month(),
                t.day(), t.hour(), t.minute(), t.second());
  return text;
}

}  // namespace

bool SystemdUserTimers::valid_unit(const std::string& unit) {
  if (unit.empty()) return false;
  for (char c : unit)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
          c == '_'))
      return false;
  return true;
}

std::vector<std::string> SystemdUserTimers::command_line(const UserTimer& timer) {
  std::vector<std::string> argv = {"systemd-run",
                                   "--user",
                                   "--on-calendar=" + calendar_of(timer.utc),
                                   "--timer-property=AccuracySec=1s",
                                   "--unit=" + timer.unit,
                                   "--quiet"};
  // The command goes last, because systemd-run takes the first word that is not an option as the
  // program to run. Each argument stays one element, spaces included.
  argv.insert(argv.end(), timer.command.begin(), timer.command.end());
  return argv;
}

bool SystemdUserTimers::available() const {
  std::string dir = options_.runtime_dir;
  // The configured directory wins; the environment is read only when that is empty.
  if (dir.empty())
    if (const char* run = std::getenv("XDG_RUNTIME_DIR")) dir = run;
  if (dir.empty()) return false;
  std::error_code ec;
  return std::filesystem::is_socket(dir + "/systemd/private", ec);
}

bool SystemdUserTimers::start(const UserTimer& timer, std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (!valid_unit(timer.unit)) return fail("not a unit name: '" + timer.unit + "'");
  if (timer.command.empty()) return fail("a timer needs a command");
  // A moment equal to now is refused as well.
  if (timer.utc <= engine::DateTime::utc_now())
    return fail("the moment " + timer.utc.iso_string() + " has passed");

  std::vector<std::string> words = command_line(timer);
  words[0] = options_.systemd_run;
  // These pointers reach into the strings of words, which must stay alive and unchanged until the
  // spawn; the closing null marks the end of the list.
  std::vector<char*> argv;
  for (std::string& w : words)
    argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, so the message uses err and not errno.
  if (int err =
          posix_spawnp(&pid, options_.systemd_run.c_str(), nullptr, nullptr, argv.data(), environ);
      err != 0)
    return fail("cannot run " + options_.systemd_run + ": " + std::strerror(err));
  int status = 0;
  // A signal can interrupt the wait, which is then repeated; any other error means the result
  // cannot be known.
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return fail(std::string("lost ") + options_.systemd_run);
  // A program ended by a signal has no exit code and is reported as -1.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return fail(options_.systemd_run + " did not set the timer (status " +
                std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")");
  return true;
}

}  // namespace qv::platform
