// QuickCustomButon: the control buttons' hit test. A control is a sprite in the world, so the test
// is made in world units against the pointer's world position, with the button's size scaled by
// the view unit (a button keeps its on-screen size at any zoom).
//
// What it does: says whether the pointer lies on a circle or a rectangle about a world point, and
// remembers the pointer's world position and its distance from the last circle tested.
// What it does not do: read the input (the caller hands in the pointer), or know about presses.
//
//   QuickCustomButon::MousPos = {x, y};   // the pointer's world position this frame
//   bool hit = QuickCustomButon::HitCircle({0, 1}, 0.4f, CamerResize::sync_size(), true);
#pragma once

#include "engine/core/vec.h"

namespace qv {

struct QuickCustomButon {
  // The pointer's world x, y, and its distance from the last circle button tested.
  static inline engine::Vec2 MousPos{};
  static inline float Distance = 0;

  // `on_screen`: the pointer lies inside the screen's pixel rectangle (off it, nothing is hit).
  // A circle is hit strictly within radius × s of its centre.
  static bool HitCircle(engine::Vec2 centre, float radius, float s, bool on_screen);
  // A rectangle is hit strictly within half_x × s and half_y × s of its centre.
  static bool HitSquare(engine::Vec2 centre, float half_x, float half_y, float s, bool on_screen);
  // The pointer's pixel position lies on the screen of `width` × `height`.
  static bool OnScreen(engine::Vec2 pixels, int width, int height);
};

}  // namespace qv
