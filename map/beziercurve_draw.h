// beziercurveDraw: an authoring aid for a beziercurve. At creation it lays out 3n + 1 marker
// copies under its second child (an `ancher` copy at every segment end, `CPoint` copies between)
// and a copy of `TargetPath` under its third child. Once linked to a curve, each frame it copies
// the markers' positions into the curve's points and moves the path copy along the curve, at the
// focused body's illuminated fraction (MoonUPVAlue, as the body markers' CurruntObserver has it)
// or at 0.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "map/beziercurve.h"

namespace qv {

class beziercurveDraw : public engine::Cloneable<beziercurveDraw> {
 public:
  enum class PathValue { MoonUPVAlue = 0, SunShiftVAlue = 1, Custom = 2 };

  int NumberOfBuiltCurves = 2;
  engine::Object* ancher = nullptr;
  engine::Object* CPoint = nullptr;
  engine::Object* TargetPath = nullptr;
  beziercurve* bezier_curve = nullptr;
  int BezierCurveIndix = 0;
  // When set, the next frame first copies the linked curve's points onto the markers.
  bool TakeValues = false;
  PathValue p_v = PathValue::MoonUPVAlue;

  // The markers and the path copy made at creation.
  std::vector<engine::Object*> markers;
  engine::Object* path = nullptr;

 protected:
  void awake() override;
  void update() override;
  void remap(const engine::CloneMap& map) override;
};

}  // namespace qv
