/*
 * Passes each line to the installed sink, or to stderr with a prefix when there is none. The level
 * functions all end in write(), and the once variants first record their key in a set. One mutex
 * guards both the sink and the set.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace qv::engine {
namespace {

std::mutex& log_mutex() {
  static std::mutex m;
  return m;
}

Log::Sink& current_sink() {
  static Log::Sink sink;
  return sink;
}

std::set<std::string, std::less<>>& once_keys() {
  static std::set<std::string, std::less<>> keys;
  return keys;
}

}  // namespace

void Log::info(std::string_view line) {
  write(Level::Info, line);
}
void Log::warning(std::string_view line) {
  write(Level::Warning, line);
}
void Log::error(std::string_view line) {
  write(Level::Error, line);
}
void Log::toast(std::string_view text) {
  write(Level::Toast, text);
}

std::string_view Log::prefix(Level level) {
  switch (level) {
    case Level::Warning:
      return "warning: ";
    case Level::Error:
      return "error: ";
    case Level::Toast:
      return "toast: ";
    case Level::Info:
      break;
  }
  return "";
}

void Log::warning_once(std::string_view key, std::string_view line) {
  {
    // The lock must end with this block: write() takes the same non-recursive mutex and would
    // deadlock.
    std::lock_guard lock(log_mutex());
    if (!once_keys().emplace(key).second) return;
  }
  write(Level::Warning, line);
}

void Log::error_once(std::string_view key, std::string_view line) {
  {
    std::lock_guard lock(log_mutex());
    // Warnings and errors share one key set, so a key already used by warning_once() silences
    // error_once() too.
    if (!once_keys().emplace(key).second) return;
  }
  write(Level::Error, line);
}

Log::Sink Log::set_sink(Sink sink) {
  std::lock_guard lock(log_mutex());
  Sink previous = std::move(current_sink());
  current_sink() = std::move(sink);
  return previous;
}

void Log::write(Level level, std::string_view line) {
  std::lock_guard lock(log_mutex());
  if (current_sink()) {
    // The sink runs with the mutex held, so it must not log or call set_sink() itself.
    current_sink()(level, line);
    return;
  }
  std::string_view p = prefix(level);
  std::fprintf(stderr, "%.*s%.*s\n", static_cast<int>(p.size()), p.data(),
               static_cast<int>(line.size()), line.data());
}

}  // namespace qv::engine
