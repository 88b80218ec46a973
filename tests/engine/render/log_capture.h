// Collects the engine's log lines while in scope.
#pragma once

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace qv::test {

// Installs its own sink on construction and puts the displaced one back on destruction, so nested
// captures must end in reverse order. The sink captures `this`, so the object must not be copied
// or moved.
class LogCapture {
 public:
  LogCapture() {
    previous_ = engine::Log::set_sink(
        [this](engine::Log::Level, std::string_view line) { lines.emplace_back(line); });
  }
  ~LogCapture() { engine::Log::set_sink(std::move(previous_)); }
  int count_containing(const std::string& part) const {
    int n = 0;
    for (auto& l : lines)
      if (l.find(part) != std::string::npos) ++n;
    return n;
  }
  std::vector<std::string> lines;

 private:
  engine::Log::Sink previous_;
};

}  // namespace qv::test
