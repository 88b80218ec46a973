#include "platform/share/desktop_share_sheet.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/core/log.h"

extern char** environ;

namespace qv::platform {
namespace {

using engine::Log;

// Starts `program` with the arguments; its pid, or -1 (logged) when it cannot be started.
// With `out`, the program's standard output goes into that descriptor.
pid_t start(const std::string& program, const std::vector<std::string>& args, int out = -1) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (out >= 0) posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
  pid_t pid = -1;
  const int err = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) {
    Log::warning("could not start " + program + ": " + std::strerror(err));
    return -1;
  }
  return pid;
}

// Waits for the process; true when it exited with status 0.
bool succeeded(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string home_pictures() {
  const char* home = std::getenv("HOME");
  return home && *home ? std::string(home) + "/Pictures" : std::string();
}

}  // namespace

bool DesktopShareSheet::share(const std::string& path, const std::string&, const std::string&) {
  const pid_t pid = start(options_.opener, {path});
  if (pid < 0) return false;
  // The opener's answer comes when it ends: reaped off the main thread, and on a failure the
  // file's folder is opened instead.
  std::thread([pid, opener = options_.opener, path] {
    if (succeeded(pid)) return;
    Log::info("nothing opened " + path + "; opening its folder");
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (const pid_t again = start(opener, {folder.empty() ? "." : folder}); again >= 0)
      succeeded(again);
  }).detach();
  return true;
}

std::string DesktopShareSheet::pictures_folder() {
  if (!options_.pictures_dir.empty()) return options_.pictures_dir;
  int fds[2];
  if (::pipe(fds) != 0) return home_pictures();
  const pid_t pid = start(options_.user_dir, {"PICTURES"}, fds[1]);
  ::close(fds[1]);
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fds[0]);
  const bool ok = pid >= 0 && succeeded(pid);
  while (!text.empty() && (text.back() == '\n' || text.back() == '/'))
    text.pop_back();
  if (!ok || text.empty() || text.front() != '/') return home_pictures();
  return text;
}

}  // namespace qv::platform
