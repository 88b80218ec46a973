// The engine's log: plain lines, one per call, to stderr or to a sink that a test installs.
//
// What it does: formats nothing; it writes the line it is given, with a level prefix for warnings,
// errors and toasts, and remembers which "once" keys it has logged so repeated misuse logs one
// line. Toasts (the short notes the app shows over the map) are written here too, so whatever
// listens to the log (a headless run's --log) sees each one in the frame it was shown.
// What it does not do: files, rotation, threads (lines may come from any thread; the sink is
// called under a lock).
//
//   Log::info("Loading Scene has Gone");
//   Log::warning_once("material:_Foo", "unknown material property _Foo");
//   Log::set_sink([&](Log::Level, std::string_view line) { captured.push_back(std::string(line));
//   });
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace qv::engine {

class Log {
 public:
  enum class Level { Info, Warning, Error, Toast };
  using Sink = std::function<void(Level, std::string_view)>;

  static void info(std::string_view line);
  static void warning(std::string_view line);
  static void error(std::string_view line);
  // The text of a toast, as the user reads it.
  static void toast(std::string_view text);
  // Logs `line` the first time `key` is seen in this process, nothing after that.
  static void warning_once(std::string_view key, std::string_view line);
  // The same for an error: a fault that recurs every frame shows once, not once a frame.
  static void error_once(std::string_view key, std::string_view line);

  // An empty sink restores the default (stderr). Returns the sink that was installed before.
  static Sink set_sink(Sink sink);
  // What the default sink writes before a line of that level: "warning: ", "error: ", "toast: ",
  // nothing for info.
  static std::string_view prefix(Level level);

 private:
  static void write(Level level, std::string_view line);
};

}  // namespace qv::engine
