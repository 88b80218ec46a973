/*
 * Both lerps take their progress from one Advance call, so an instance serves one lerp per frame:
 * a second call in the frame would move the same clock twice.
 */
#include "map/lerp_animation.h"

#include <algorithm>

#include "engine/core/frame_activity.h"
#include "engine/core/time.h"

namespace qv {

float LerpAnimation::Advance(float Speed) {
  float p = -1;
  if (LerpGate) {
    engine::FrameActivity::keep_full_rate();
    if (LValue <= 1) LValue += engine::Time::delta_time() * Speed;
    p = std::clamp(LValue, 0.0f, 1.0f);
  }
  // Tested after p is taken, so the call that passes 1 still returns 1: 0.95 + 0.1 gives p = 1,
  // then the clock rewinds and stops.
  if (LValue >= 1) {
    LValue = 0;
    LerpGate = false;
  }
  return p;
}

float LerpAnimation::LerpFloat(float From, float To, float Speed) {
  float p = Advance(Speed);
  return p < 0 ? From : From + (To - From) * p;
}

engine::Color LerpAnimation::LerpColor(engine::Color Curcol1, engine::Color Targcol1, float Speed) {
  float p = Advance(Speed);
  return p < 0 ? Curcol1 : engine::lerp(Curcol1, Targcol1, p);
}

void LerpAnimation::Reset() {
  LerpGate = false;
  LValue = 0;
}

}  // namespace qv
