/*
 * All the smoothing calls end in Step, which works only on its arguments; the members differ in
 * where they start and how they choose the goal. The value and velocity kept between calls make
 * the motion continuous, so one instance should follow one quantity.
 */
#include "map/smoothing_float.h"

#include <algorithm>
#include <cmath>

#include "engine/core/frame_activity.h"
#include "engine/core/time.h"

namespace qv {

float SmoothingFloat::Step(float current, float goal, float& velocity, float smoothTime,
                           float deltaTime) {
  // The floor keeps omega finite: a smoothTime of 0 gives 2 / 0.0001 = 20000.
  const float time = std::max(0.0001f, smoothTime);
  const float omega = 2 / time;
  const float x = omega * deltaTime;
  // A cheap approximation of exp(-x), between 0 and 1 for a frame time of 0 or more.
  const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - goal;
  const float tmp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * tmp) * e;
  float result = goal + (change + tmp) * e;
  // As in Commons::SmoothDamp: ending on the goal, or starting on it, is landing.
  const bool landed = goal > current ? result >= goal : goal < current ? result <= goal : true;
  // Clearing the velocity with the overshoot keeps leftover speed from carrying the next step past
  // the goal.
  if (landed) {
    result = goal;
    velocity = 0;
  }
  engine::FrameActivity::note_step(result, goal);
  return result;
}

float SmoothingFloat::SmoothValue(float Target, float speed) {
  return SmoothValue(target, Target, speed);
}

float SmoothingFloat::SmoothValue(float v, float Target, float speed) {
  target = Step(v, Target, velocity, speed, engine::Time::delta_time());
  return target;
}

float SmoothingFloat::SmoothAngle(float Target, float speed) {
  float delta = Target - target;
  delta -= std::floor(delta / 360) * 360;  // into [0, 360]
  // From 10 to 350 the difference 340 becomes -20, so the goal is -10.
  if (delta > 180) delta -= 360;           // into (-180, 180]
  target = Step(target, target + delta, velocity, speed, engine::Time::delta_time());
  return target;
}

}  // namespace qv
