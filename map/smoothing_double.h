// SmoothingDouble: an angle in degrees, in double precision, that follows its target the shorter
// way round with a critically damped spring (Commons::SmoothDampAngle on the frame time).
//
//   SmoothingDouble rotation;
//   double deg = rotation.SmoothedV(target_degrees, 0.05f);
#pragma once

namespace qv {

struct SmoothingDouble {
  double target = 0;
  double velocity = 0;

  SmoothingDouble() = default;
  SmoothingDouble(double t, double v) : target(t), velocity(v) {}

  double SmoothedV(double Target, float speed);
};

}  // namespace qv
