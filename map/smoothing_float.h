// SmoothingFloat: a float that follows a moving target with a critically damped spring, one step
// per call, on the frame time and without a speed limit. `target` is the smoothed value itself.
//
//   SmoothingFloat alpha(0, 0);
//   float a = alpha.SmoothValue(1.0f, 0.2f);        // each frame: towards 1 with 0.2 s smoothing
//   float deg = heading.SmoothAngle(10, 0.3f);      // from 350 it goes up through 360, to ~370
#pragma once

namespace qv {

struct SmoothingFloat {
  float target = 0;
  float velocity = 0;

  SmoothingFloat() = default;
  SmoothingFloat(float t, float v) : target(t), velocity(v) {}

  float SmoothValue(float Target, float speed);
  // The same step starting from `v` instead of `target`.
  float SmoothValue(float v, float Target, float speed);
  // For angles in degrees: always the shorter way round. The stored value is not reduced and may
  // leave 0–360.
  float SmoothAngle(float Target, float speed);

  // The single-precision spring step shared by the motion helpers: never passes `goal`, and lands
  // on it with velocity 0.
  static float Step(float current, float goal, float& velocity, float smoothTime, float deltaTime);
};

}  // namespace qv
