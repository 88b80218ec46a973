// beziercurve: a curve of `NumberOfBuiltCurves` cubic Bézier segments that share their end points
// (3n + 1 points), read as one function of t in [0, 1] split into n equal steps.
//
//   auto* c = object->add_component<beziercurve>();
//   c->points = {{0, 0}, {0.2f, 1}, {0.4f, 1}, {0.5f, 0}, {0.6f, -1}, {0.8f, -1}, {1, 0}};
//   // after its start:
//   Vec2 p = c->Two_Vorn_Curve(0.25f);   // the first segment at its middle
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/vec.h"

namespace qv {

class beziercurve : public engine::Cloneable<beziercurve> {
 public:
  std::vector<engine::Vec2> points;
  int NumberOfBuiltCurves = 2;
  // 0, 1/n, 2/n, … up to 1, by repeated single-precision addition (built at start).
  std::vector<float> Steps;

  // De Casteljau evaluation of one cubic segment, t clamped to [0, 1].
  static engine::Vec2 CubicCurve(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Vec2 d,
                                 float t);
  // The curve at t. At or below the first step it is the first point; above the last step (when
  // the float steps stop short of 1), or where `points` has too few points for the segment, it is
  // the last point; without points, the origin.
  engine::Vec2 Two_Vorn_Curve(float t) const;
  void BuildSteps();

 protected:
  void start() override { BuildSteps(); }
};

}  // namespace qv
