/*
 * Reads a chain of cubic segments as one function of t. BuildSteps must run first; Two_Vorn_Curve
 * then finds the step that holds t, rescales t within it and hands that segment's four points to
 * CubicCurve.
 */
#include "map/beziercurve.h"

#include <algorithm>

namespace qv {

engine::Vec2 beziercurve::CubicCurve(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Vec2 d,
                                     float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  engine::Vec2 ab = engine::lerp(a, b, t), bc = engine::lerp(b, c, t), cd = engine::lerp(c, d, t);
  engine::Vec2 abc = engine::lerp(ab, bc, t), bcd = engine::lerp(bc, cd, t);
  return engine::lerp(abc, bcd, t);
}

void beziercurve::BuildSteps() {
  Steps.clear();
  if (NumberOfBuiltCurves <= 0) return;
  const float step = 1.0f / static_cast<float>(NumberOfBuiltCurves);
  for (float s = 0; s <= 1; s += step)
    Steps.push_back(s);
}

engine::Vec2 beziercurve::Two_Vorn_Curve(float t) const {
  if (points.empty()) return {};
  // With two curves Steps is 0, 0.5, 1, so t = 0.75 stops at i = 2 and reads points 3 to 6 at u =
  // 0.5.
  auto it = std::find_if(Steps.begin(), Steps.end(), [t](float s) { return t <= s; });
  if (it == Steps.end()) return points.back();
  const size_t i = static_cast<size_t>(it - Steps.begin());
  if (i == 0) return points.front();
  if (3 * i >= points.size()) return points.back();
  const float s = *it;
  const float prev = Steps[i - 1];
  const float u = s == prev ? 0.0f : std::clamp((t - prev) / (s - prev), 0.0f, 1.0f);
  return CubicCurve(points[3 * i - 3], points[3 * i - 2], points[3 * i - 1], points[3 * i], u);
}

}  // namespace qv
