// The device's clocks, injectable so tests decide what "now" is.
//
// seconds() is monotonic (frame durations are measured on it); utc_ticks() is the wall clock as
// DateTime ticks (100 ns since 0001-01-01 UTC). ManualClock moves both together.
//
//   ManualClock clock(DateTime(2024, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc).ticks());
//   World world(clock);
//   clock.advance(0.5);
//   world.step();            // Time::delta_time() == 0.5
#pragma once

#include <cmath>
#include <cstdint>

namespace qv::engine {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double seconds() const = 0;
  virtual int64_t utc_ticks() const = 0;
};

class SystemClock final : public Clock {
 public:
  double seconds() const override;
  int64_t utc_ticks() const override;
};

class ManualClock final : public Clock {
 public:
  explicit ManualClock(int64_t utc_ticks = 0) : utc_base_(utc_ticks) {}
  double seconds() const override { return seconds_; }
  // Rounded once from the time elapsed since the base, so steps that are not whole ticks (1/60 s)
  // add up: sixty of them are one second exactly.
  int64_t utc_ticks() const override { return utc_base_ + std::llround(since_base_ * 1e7); }
  void advance(double seconds) {
    seconds_ += seconds;
    since_base_ += seconds;
  }
  void set_utc_ticks(int64_t ticks) {
    utc_base_ = ticks;
    since_base_ = 0;
  }

 private:
  double seconds_ = 0;
  int64_t utc_base_;
  double since_base_ = 0;
};

}  // namespace qv::engine
