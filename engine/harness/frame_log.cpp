/*
 * Redirects the log to a file or standard error for as long as the object lives, stamping each
 * line with the current frame number.
 */
#include "engine/harness/frame_log.h"

namespace qv::engine {

std::unique_ptr<FrameLog> FrameLog::open(const std::string& path, std::string& error) {
  if (path == "-") return std::unique_ptr<FrameLog>(new FrameLog(stderr, false));
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) {
    error = "cannot write the log " + path;
    return nullptr;
  }
  return std::unique_ptr<FrameLog>(new FrameLog(file, true));
}

FrameLog::FrameLog(std::FILE* file, bool owned) : file_(file), owned_(owned) {
  // Installed last, once file_ is set, since a line may arrive immediately.
  previous_ =
      Log::set_sink([this](Log::Level level, std::string_view line) { write(level, line); });
}

FrameLog::~FrameLog() {
  // The old sink returns before the file closes, so no line reaches a closed file.
  Log::set_sink(std::move(previous_));
  if (owned_) std::fclose(file_);
}

void FrameLog::write(Log::Level level, std::string_view line) {
  // Called under the log's lock, so lines from several threads do not interleave.
  std::string_view prefix = Log::prefix(level);
  // A string_view need not end in a null character, so both lengths are passed explicitly.
  std::fprintf(file_, "[%lld] %.*s%.*s\n", static_cast<long long>(frame_.load()),
               static_cast<int>(prefix.size()), prefix.data(), static_cast<int>(line.size()),
               line.data());
  std::fflush(file_);
}

}  // namespace qv::engine
