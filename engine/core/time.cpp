/*
 * Advances the shared frame state from a clock that reset() selects and begin_frame() samples once
 * per frame.
 */
#include "engine/core/time.h"

#include "engine/core/clock.h"

namespace qv::engine {

Time::State Time::state_;

const Clock& Time::clock() {
  static const SystemClock system_clock;
  return state_.clock ? *state_.clock : system_clock;
}

double Time::realtime_since_startup() {
  return clock().seconds() - state_.start_seconds;
}

void Time::reset(const Clock* clock) {
  state_ = State{};
  state_.clock = clock;
  // The clock must be stored first, because Time::clock() chooses by state_.clock.
  state_.start_seconds = state_.last_seconds = Time::clock().seconds();
}

void Time::begin_frame() {
  double now = clock().seconds();
  double unscaled = now - state_.last_seconds;
  // A clock that steps back yields a zero-length frame, so neither running total decreases.
  if (unscaled < 0) unscaled = 0;
  state_.last_seconds = now;
  state_.unscaled_delta = static_cast<float>(unscaled);
  state_.delta = static_cast<float>(unscaled * state_.time_scale);
  state_.unscaled_time += unscaled;
  state_.time += unscaled * state_.time_scale;
  ++state_.frame_count;
}

}  // namespace qv::engine
