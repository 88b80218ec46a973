#include "platform/native_side/desktop_native_side.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "platform/compass/heading_source.h"
#include "platform/permissions/permission_prompt.h"
#include "platform/permissions/permission_store.h"

extern char** environ;

namespace qv::platform {
namespace {

using engine::Log;

// Answers go out as messages, so they reach the receiver in a later frame, never inside the call.
void post_answer(const std::string& receiver, std::string_view method, std::string text = {}) {
  if (engine::World::exists())
    engine::World::current().post_message(receiver, std::string(method), std::move(text));
}

bool executable(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The program as the shell would find it; empty when it is not there. Empty entries of PATH (the
// current folder) are skipped: what lies in the folder the app was started from is not run.
std::string find_program(const std::string& program) {
  if (program.empty()) return {};
  if (program.find('/') != std::string::npos) return executable(program) ? program : std::string();
  const char* path = std::getenv("PATH");
  std::string_view dirs = path && *path ? path : "/usr/bin:/bin";
  while (!dirs.empty()) {
    const size_t colon = dirs.find(':');
    const std::string_view dir = dirs.substr(0, colon);
    dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
    if (dir.empty()) continue;
    std::string candidate = std::string(dir) + "/" + program;
    if (executable(candidate)) return candidate;
  }
  return {};
}

// The live wallpaper this process started and that still runs, or 0.
std::atomic<pid_t> running_wallpaper{0};

// Starts `program` with `command` as its argv, without a shell, and reaps it when it ends so no
// finished process lingers as a zombie. `running`, when given, holds the process id from the start
// until it ends (then 0). `what` names it in the log line of a failure.
void spawn_detached(const std::string& program, const std::vector<std::string>& command,
                    const std::string& what, std::atomic<pid_t>* running = nullptr) {
  std::vector<char*> argv;
  for (const std::string& a : command)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid;
  if (int err = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
      err != 0) {
    Log::warning("could not " + what + " (" + program + "): " + std::strerror(err));
    return;
  }
  if (running) running->store(pid);
  std::thread([pid, running] {
    ::waitpid(pid, nullptr, 0);
    pid_t expected = pid;
    if (running) running->compare_exchange_strong(expected, 0);
  }).detach();
}

bool valid_package_id(std::string_view id) {
  if (id.empty()) return false;
  for (char c : id)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
          c == '_'))
      return false;
  return true;
}

// The arguments match the method's types: texts, then ints, in the order given.
template <class... T>
bool takes(std::span<const NativeArg> args) {
  if (args.size() != sizeof...(T)) return false;
  [[maybe_unused]] size_t i = 0;
  return (std::holds_alternative<T>(args[i++]) && ...);
}

// Stores the user's answer; for location, for both location permissions.
void store_answer(const std::string& permission, bool granted) {
  PermissionStore& store = PermissionStore::current();
  if (PermissionStore::is_location(permission)) {
    store.set(PermissionStore::kFineLocation, granted);
    store.set(PermissionStore::kCoarseLocation, granted);
  } else {
    store.set(permission, granted);
  }
}

}  // namespace

DesktopNativeSide::DesktopNativeSide() = default;

DesktopNativeSide::DesktopNativeSide(DesktopNativeSideOptions options)
    : options_(std::move(options)) {}

bool DesktopNativeSide::has_class(std::string_view class_name) const {
  return class_name == options_.activity_class || class_name == kWallpaperClass;
}

bool DesktopNativeSide::call_static(std::string_view class_name, std::string_view method,
                                    std::span<const NativeArg> args) {
  if (class_name == options_.activity_class) return call_activity(method, args);
  if (class_name == kWallpaperClass && method == "StartService" && takes<>(args)) {
    start_wallpaper();
    return true;
  }
  return false;
}

bool DesktopNativeSide::call_activity(std::string_view method, std::span<const NativeArg> args) {
  if (method == "showLocationDialog" && takes<>(args)) {
    show_location_settings();
  } else if (method == "askForRating" && takes<>(args)) {
    engine::Application::open_url(options_.rating_url);
  } else if (method == "AdvertiseApp" && takes<std::string>(args)) {
    advertise_app(std::get<std::string>(args[0]));
  } else if (method == "SetCompassActivityState" && takes<int32_t>(args)) {
    set_compass_state(std::get<int32_t>(args[0]));
  } else if (method == "RequestPermission" && takes<std::string, std::string, std::string>(args)) {
    request_permission(std::get<std::string>(args[0]), std::get<std::string>(args[1]),
                       std::get<std::string>(args[2]));
  } else {
    return false;
  }
  return true;
}

std::optional<bool> DesktopNativeSide::static_object_bool(std::string_view class_name,
                                                          std::string_view object_field,
                                                          std::string_view field) const {
  if (!has_static_object(class_name, object_field) || field != "isPreview") return std::nullopt;
  return options_.preview;
}

bool DesktopNativeSide::has_static_object(std::string_view class_name,
                                          std::string_view object_field) const {
  return options_.wallpaper && class_name == kWallpaperClass && object_field == "wp_engine";
}

bool DesktopNativeSide::call_current_activity(std::string_view method, bool) {
  // The task goes to the back whichever the argument: the app's activity is always its task's
  // root, for which both values do the same.
  if (method != "moveTaskToBack") return false;
  engine::Application::move_task_to_back();
  return true;
}

void DesktopNativeSide::show_location_settings() const {
  const std::vector<std::string>& command = options_.location_settings;
  const std::string program = command.empty() ? std::string() : find_program(command[0]);
  if (program.empty()) {
    Log::info("this desktop has no location settings to open");
    return;
  }
  spawn_detached(program, command, "open the location settings");
}

void DesktopNativeSide::start_wallpaper() const {
  const std::string& program = options_.wallpaper_program;
  if (program.empty() || !executable(program)) {
    Log::warning("cannot start the live wallpaper: no program to run");
    return;
  }
  std::vector<std::string> command = {program, "--wallpaper"};
  const std::string data = engine::Application::persistent_data_path();
  if (!data.empty()) command.insert(command.end(), {"--data-dir", data});
  // One wallpaper at a time: the desktop has one background.
  if (running_wallpaper.load() != 0) {
    Log::info("StartService: the live wallpaper already runs");
    return;
  }
  Log::info("StartService: the live wallpaper starts as " + program + " --wallpaper");
  spawn_detached(program, command, "start the live wallpaper", &running_wallpaper);
}

void DesktopNativeSide::advertise_app(const std::string& package) const {
  if (!valid_package_id(package)) {
    Log::warning("not presenting '" + package + "': not a package id");
    return;
  }
  engine::Application::open_url(options_.app_page_url_prefix + package);
}

void DesktopNativeSide::set_compass_state(int32_t state) const {
  HeadingSource& compass = HeadingSource::current();
  if (state == 1) {
    compass.start();
    post_answer(options_.receiver, "onAccuracyChanged", std::to_string(compass.accuracy_level()));
  } else if (state == 0) {
    compass.stop();
    post_answer(options_.receiver, "DefaultSignal");
  } else {
    Log::warning("compass state " + std::to_string(state) + " is neither 1 (on) nor 0 (off)");
  }
}

void DesktopNativeSide::request_permission(const std::string& title, const std::string& reason,
                                           const std::string& permission) {
  if (!PermissionStore::valid_name(permission)) {
    Log::warning("not asking for '" + permission + "': not an Android permission name");
    return;
  }
  const bool location = PermissionStore::is_location(permission);
  auto answer = [location, receiver = options_.receiver](bool granted) {
    if (location) post_answer(receiver, granted ? "OnGrantedAccess" : "OnDeniedAccess");
  };
  // A granted permission, or one this run decided (--deny), is answered at once. A request comes
  // from something the user just did, so a denial they gave earlier is asked about again, as a
  // phone asks again: otherwise one "Don't allow" would leave locate-me silent for good.
  const PermissionStore& store = PermissionStore::current();
  const PermissionState known = store.state(permission);
  if (known == PermissionState::Granted ||
      (known == PermissionState::Denied && store.overridden(permission))) {
    answer(known == PermissionState::Granted);
    return;
  }
  PermissionPrompt* prompt = PermissionPrompt::current();
  if (!prompt) {
    Log::warning("no permission prompt to ask for " + permission + "; it stays unknown");
    return;
  }
  const std::string key(location ? PermissionStore::kFineLocation : permission);
  if (open_prompts_->contains(key)) {
    Log::info("already asking for " + permission);
    return;
  }
  // Closes the entry when the prompt answers, or when it drops its answer unanswered.
  struct OpenPrompt {
    OpenPrompt(std::shared_ptr<OpenPrompts> prompts, std::string name)
        : open(std::move(prompts)), key(std::move(name)) {
      open->insert(key);
    }
    ~OpenPrompt() {
      if (!answered) open->erase(key);
    }
    std::shared_ptr<OpenPrompts> open;
    std::string key;
    bool answered = false;
  };
  auto entry = std::make_shared<OpenPrompt>(open_prompts_, key);
  prompt->ask(title, reason, permission, [entry, permission, answer](bool granted) {
    if (entry->answered) return;
    entry->answered = true;
    entry->open->erase(entry->key);
    store_answer(permission, granted);
    answer(granted);
  });
}

}  // namespace qv::platform
