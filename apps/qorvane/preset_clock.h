// PresetClock: the device clock for --now — its UTC starts at a chosen moment and runs on at real
// speed from there; frame durations come from the steady clock as usual.
//
//   app::PresetClock clock(DateTime(2024, 6, 21, 12, 0, 0, 0, DateTimeKind::Utc).ticks());
//   engine::World world(clock);
#pragma once

#include <cstdint>

#include "engine/core/clock.h"

namespace qv::app {

class PresetClock final : public engine::Clock {
 public:
  explicit PresetClock(int64_t start_utc_ticks)
      : start_ticks_(start_utc_ticks), start_seconds_(steady_.seconds()) {}
  double seconds() const override { return steady_.seconds(); }
  int64_t utc_ticks() const override {
    return start_ticks_ + static_cast<int64_t>((steady_.seconds() - start_seconds_) * 1e7);
  }

 private:
  engine::SystemClock steady_;
  int64_t start_ticks_;
  double start_seconds_;
};

}  // namespace qv::app
