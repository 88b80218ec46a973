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
  explicit ManualClock(int64_t utc_ticks = 0) : utc_ticks_(utc_ticks) {}
  double seconds() const override { return seconds_; }
  int64_t utc_ticks() const override { return utc_ticks_; }
  void advance(double seconds) {
    seconds_ += seconds;
    utc_ticks_ += static_cast<int64_t>(seconds * 1e7);
  }
  void set_utc_ticks(int64_t ticks) { utc_ticks_ = ticks; }

 private:
  double seconds_ = 0;
  int64_t utc_ticks_;
};

}  // namespace qv::engine
