// icbody: a body for the map markers, computed only at moments a few hours apart and interpolated
// between them, so a clock running at normal speed does not call the kernel for every body on
// every frame.
//
// The bracket (cb1, cb2) spans the clock's moment (its last ClockReading) ± L hours. It slides by L
// when the clock leaves its middle, is rebuilt when the clock jumps or turns back, and is bypassed
// when the clock moved more than L/2 in its last tick (the body is then computed directly). Side
// effect: AstroMain is left at the last moment computed; the caller restores it with
// AstroMain::update(ClockReading::UniversalDateTime) once all bodies are refreshed.
//
//   icbody moon_bracket;
//   CBody moon = moon_bracket.cbody(0.7f, CbodyName::Moon);   // every frame
#pragma once

#include <cstdint>

#include "sky/c_body.h"
#include "sky/cbody_name.h"

namespace qv {

struct icbody {
  double update_prev_time = 0;
  CBody cb1;
  CBody cb2;
  int32_t dir = 0;
  int32_t prev_dir = 0;

  CBody cbody(float _length, CbodyName bn);

  // a + the shorter turn from a to b (not reduced) times t, degrees.
  static double AngleInterpolation(double a, double b, double t);
};

}  // namespace qv
