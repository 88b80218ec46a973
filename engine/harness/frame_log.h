// FrameLog: the engine's log written to a file, or to standard error for "-", one line per log
// call, each after the number of the frame it was written in: "[12] warning: ...". Lines written
// before the first frame carry 0. Toasts are log lines ("toast: ..."), so they show here too.
//
// What it does: installs itself as the log's sink while it lives (the sink before comes back when
// it goes) and writes each line at once, so nothing is lost when the run stops early.
// What it does not do: count frames; whoever steps them says which one is next.
//
//   std::string error;
//   auto log = FrameLog::open("run.log", error);
//   if (!log) { std::cerr << error << "\n"; return 2; }
//   log->set_frame(1);  world.step();
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/log.h"

namespace qv::engine {

class FrameLog {
 public:
  static std::unique_ptr<FrameLog> open(const std::string& path, std::string& error);
  ~FrameLog();
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;

  // The frame whose lines come next (1 for the first); any thread may log meanwhile.
  void set_frame(int64_t frame) { frame_.store(frame, std::memory_order_relaxed); }

 private:
  FrameLog(std::FILE* file, bool owned);
  void write(Log::Level level, std::string_view line);

  std::FILE* file_;
  bool owned_;
  std::atomic<int64_t> frame_{0};
  Log::Sink previous_;
};

}  // namespace qv::engine
