/*
 * Tests the pointer's world position against scaled button shapes, with limits that are strict for
 * shapes and inclusive for the screen.
 */
#include "ui/quick_custom_buton.h"

#include <cmath>

namespace qv {

bool QuickCustomButon::OnScreen(engine::Vec2 p, int width, int height) {
  return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(width) &&
         p.y <= static_cast<float>(height);
}

bool QuickCustomButon::HitCircle(engine::Vec2 centre, float radius, float s, bool on_screen) {
  // An off-screen pointer leaves Distance at its earlier value; a miss on screen still updates it.
  if (!on_screen) return false;
  Distance = std::hypot(MousPos.x - centre.x, MousPos.y - centre.y);
  return Distance < radius * s;
}

bool QuickCustomButon::HitSquare(engine::Vec2 centre, float half_x, float half_y, float s,
                                 bool on_screen) {
  if (!on_screen) return false;
  return std::fabs(MousPos.x - centre.x) < half_x * s &&
         std::fabs(MousPos.y - centre.y) < half_y * s;
}

}  // namespace qv
