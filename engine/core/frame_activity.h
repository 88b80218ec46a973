// FrameActivity: whether anything on screen moved in the frame, so the host can lower the frame
// rate while the picture stands still. Whatever animates (a smoothed value still on its way, a
// running fade, time spinning) says so each frame it moves; the host takes the answer once a
// frame, together with the input it handled itself.
//
// What it does not do: decide the rate or know what moved; a moving part that never says so is
// drawn at the lowered rate.
//
//   if (std::abs(goal - value) > FrameActivity::kStill) FrameActivity::keep_full_rate();
//   bool moved = FrameActivity::take();   // the host, once a frame; clears it
#pragma once

namespace qv::engine {

class FrameActivity {
 public:
  // A distance to the goal below this no longer shows: 0.02 px for a marker's degrees on the
  // disc, a third of a pixel in world units, about one level of 255 in opacity. (A marker's
  // goal steps with the clock's whole seconds by less than this: the Sun's longitude by
  // 0.0042 degrees.)
  static constexpr double kStill = 0.005;

  static void keep_full_rate() { moved_ = true; }
  // Whether anything moved since the last take; clears it.
  static bool take() {
    const bool moved = moved_;
    moved_ = false;
    return moved;
  }
  // A step of a smoothed value ended at `after`: still moving while it has not come close to
  // `goal`.
  static void note_step(double after, double goal) {
    if (after - goal > kStill || goal - after > kStill) moved_ = true;
  }

 private:
  static inline bool moved_ = false;
};

}  // namespace qv::engine
