// LerpAnimation: a gated 0-to-1 clock. A caller opens `LerpGate`; each lerp call then advances the
// progress by frame time × speed, and the call in which it reaches 1 gives the end value and
// closes the gate again. Stopped, a lerp gives its start value.
//
//   LerpAnimation fade;
//   fade.LerpGate = true;
//   float a = fade.LerpFloat(0, 1, 4.5f);     // each frame; 1 after ~0.22 s, then 0 again
#pragma once

#include "engine/render/color.h"

namespace qv {

struct LerpAnimation {
  bool LerpGate = false;
  float LValue = 0;

  float LerpFloat(float From, float To, float Speed);
  engine::Color LerpColor(engine::Color Curcol1, engine::Color Targcol1, float Speed);
  void Reset();

 private:
  // Advances the clock; the progress to use, or a negative value when stopped.
  float Advance(float Speed);
};

}  // namespace qv
