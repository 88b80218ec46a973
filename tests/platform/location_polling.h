// Test helpers for the location services: a bounded polling loop and the warnings logged meanwhile.
//
//   WarningCapture warnings;
//   service.start();
//   int polls = poll_until(service, [&] { return service.status() != LocationStatus::Initializing;
//   }); EXPECT_GE(polls, 0);                 // -1: the bound ran out first
//   EXPECT_EQ(warnings.lines.size(), 1u);
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "platform/location/location_service.h"

namespace qv::platform {

// Polls `service` (with a short sleep between polls, for answers that come from other processes)
// until `done` holds; the number of polls it took, or -1 when `max_polls` ran out first. A bound
// on the work, not a timing assertion.
inline int poll_until(LocationService& service, const std::function<bool()>& done,
                      int max_polls = 500) {
  for (int polls = 0; polls <= max_polls; ++polls) {
    if (done()) return polls;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    service.poll();
  }
  return -1;
}

// The warnings logged while it lives.
struct WarningCapture {
  std::vector<std::string> lines;
  engine::Log::Sink before;
  WarningCapture() {
    before = engine::Log::set_sink([this](engine::Log::Level level, std::string_view line) {
      if (level == engine::Log::Level::Warning) lines.emplace_back(line);
    });
  }
  ~WarningCapture() { engine::Log::set_sink(before); }
};

}  // namespace qv::platform
