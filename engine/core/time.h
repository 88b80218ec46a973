// Frame time: what the current frame knows about time, set by the world at the start of each frame.
//
// delta_time() is the scaled duration of the last frame, unscaled_delta_time() the real one;
// time() and unscaled_time() add them up since the world started; realtime_since_startup() reads
// the clock itself (it moves within a frame). frame_count() is 1 in the first frame.
// target_frame_rate() is a request to the host (-1: the host's default pace).
//
//   transform().translate({speed * Time::delta_time(), 0, 0});
//   if (Time::realtime_since_startup() > 10) Time::set_target_frame_rate(5);
#pragma once

#include <cstdint>

namespace qv::engine {

class Clock;
class World;

class Time {
 public:
  static float delta_time() { return state_.delta; }
  static float unscaled_delta_time() { return state_.unscaled_delta; }
  static double time() { return state_.time; }
  static double unscaled_time() { return state_.unscaled_time; }
  static double realtime_since_startup();
  static int64_t frame_count() { return state_.frame_count; }
  static float time_scale() { return state_.time_scale; }
  static void set_time_scale(float scale) { state_.time_scale = scale < 0 ? 0 : scale; }
  static int target_frame_rate() { return state_.target_frame_rate; }
  static void set_target_frame_rate(int fps) { state_.target_frame_rate = fps; }
  // The device clock in use (the world's, or the system clock when no world runs).
  static const Clock& clock();

 private:
  friend class World;
  struct State {
    const Clock* clock = nullptr;
    double start_seconds = 0;
    double last_seconds = 0;
    float delta = 0;
    float unscaled_delta = 0;
    double time = 0;
    double unscaled_time = 0;
    int64_t frame_count = 0;
    float time_scale = 1;
    int target_frame_rate = -1;
  };
  static void reset(const Clock* clock);
  static void begin_frame();
  static State state_;
};

}  // namespace qv::engine
