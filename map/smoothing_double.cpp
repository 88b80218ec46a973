/*
 * Each call continues from the angle and velocity left by the one before.
 */
#include "map/smoothing_double.h"

#include "shell/commons.h"

namespace qv {

double SmoothingDouble::SmoothedV(double Target, float speed) {
  target = Commons::SmoothDampAngle(target, Target, velocity, speed);
  return target;
}

}  // namespace qv
