/*
 * Builds marker objects once, then feeds their local positions to the linked curve as its control
 * points each frame and places the path copy on the result. The markers own the shape, except in a
 * frame with TakeValues set, when the curve's points are written to them first.
 */
#include "map/beziercurve_draw.h"

#include "engine/core/clone_map.h"
#include "engine/core/transform.h"
#include "map/celestial_bodies.h"

namespace qv {

void beziercurveDraw::awake() {
  // Markers already present are kept, not built twice; children 1 and 2 are used below, hence the
  // count of three.
  if (!markers.empty() || object().child_count() < 3) return;
  engine::Object* marker_parent = object().child(1);
  const int count = 3 * NumberOfBuiltCurves + 1;
  for (int k = 0; k < count; ++k) {
    // For two curves k runs from 0 to 6, with ancher at 0, 3 and 6.
    engine::Object* original = k % 3 == 0 ? ancher : CPoint;
    if (!original) continue;
    engine::Object* m = engine::Object::instantiate(*original, marker_parent);
    m->transform().set_local_position({0.5f * static_cast<float>(k + 1), -0.5f, 0});
    markers.push_back(m);
  }
  if (TargetPath) path = engine::Object::instantiate(*TargetPath, object().child(2));
}

void beziercurveDraw::update() {
  if (!bezier_curve) return;
  auto& points = bezier_curve->points;
  if (TakeValues) {
    for (size_t i = 0; i < markers.size() && i < points.size(); ++i) {
      engine::Vec3 p = markers[i]->transform().local_position();
      markers[i]->transform().set_local_position({points[i].x, points[i].y, p.z});
    }
    TakeValues = false;
  }
  // Without markers this empties the curve, which then reads as the origin.
  points.resize(markers.size());
  for (size_t i = 0; i < markers.size(); ++i)
    points[i] = markers[i]->transform().local_position().xy();
  if (!path) return;
  const float t =
      p_v == PathValue::MoonUPVAlue ? CelestialBodies::CurruntObserver.IllumenatedFraction : 0.0f;
  const engine::Vec2 at = bezier_curve->Two_Vorn_Curve(t);
  const float z = path->transform().local_position().z;
  path->transform().set_local_position({at.x, at.y, z});
}

void beziercurveDraw::remap(const engine::CloneMap& map) {
  ancher = map.map(ancher);
  CPoint = map.map(CPoint);
  TargetPath = map.map(TargetPath);
  bezier_curve = map.map(bezier_curve);
  for (auto*& m : markers)
    m = map.map(m);
  path = map.map(path);
}

}  // namespace qv
