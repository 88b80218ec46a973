/*
 * Each frame late_update reads the view unit, then the two ends, then places the icons and last
 * the line, since each step uses what the one before stored. Icons are set in local space through
 * PathPoint, while the line's points are turned into world space. The mode selects which value
 * becomes the path parameter; LineDraw stops early and only keeps the line's width.
 */
#include "map/status_bar.h"

#include <algorithm>
#include <vector>

#include "engine/core/clone_map.h"
#include "engine/core/mat4.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "map/camer_resize.h"
#include "map/celestial_bodies.h"
#include "map/earth_sript.h"
#include "map/smoothing_float.h"
#include "map/touch_control.h"
#include "sky/astro_main.h"

namespace qv {

using engine::Vec2;
using engine::Vec3;

void StatusBar::start() {
  // Replaces any Zpos3 set before start.
  Zpos3 = 0.7f;
  line = object().get_component<engine::LineRenderer>();
  if (line) {
    // The points are placed in the world each frame, so the width is in world units.
    line->use_world_space = true;
    block.set_color("_Color", color);
    block.set_int("PointBlackCheck", 1);
    if (texture) block.set_texture("_MainTex", texture);
    line->set_property_block(block);
  }
}

// Both ends are raised by the same h, so the path stays parallel to the line; Zpos3 alone sets the
// depth.
Vec3 StatusBar::PathPoint(float t, float h) const {
  const Vec2 from{ev_.x + 0.2f, ev_.y + h};
  const Vec2 to{sv_.x, sv_.y + h};
  const Vec2 p = engine::lerp(from, to, t);
  return {p.x, p.y, Zpos3};
}

void StatusBar::late_update() {
  d = CamerResize::sync_size();
  if (chooseModifier == ChooseModifier::LineDraw) {
    if (line) line->width_multiplier = d * Width;
    return;
  }
  // A missing end keeps its last position, at first the origin.
  if (StartPos) sv_ = StartPos->transform().local_position().xy();
  if (EndPos) ev_ = EndPos->transform().local_position().xy();
  const float h = LerpIconHight;

  switch (chooseModifier) {
    case ChooseModifier::CbodiesDecl:
      for (auto& [key, vault] : EarthSript::Celestial_objects) {
        if (!vault.BarPos) continue;
        auto it = CelestialBodies::cbody_smooth_values.find(key);
        // A body without smoothed values yet sits midway.
        const float v = it == CelestialBodies::cbody_smooth_values.end() ? 0.5f : it->second.v;
        // Spreads keys 1 to 7 over 0 to 1: key 4 gives 0.5, and with h = 0.15 its height is 0.15 +
        // 0.3 * 0.5 = 0.3.
        const float stagger = std::clamp((key - 1) / 6.0f, 0.0f, 1.0f);
        vault.BarPos->transform().set_local_position(PathPoint(v, h + (0.45f - h) * stagger));
      }
      break;
    case ChooseModifier::MoonSize:
      // The unclamped value is kept for the next step; the clamp applies only to the icon's place.
      targetV = SmoothingFloat::Step(targetV, AstroMain::LerpSize(), yVelocity, smoothTime,
                                     static_cast<float>(engine::Time::delta_time()));
      if (LerpIcon)
        LerpIcon->transform().set_local_position(PathPoint(std::clamp(targetV, 0.0f, 1.0f), h));
      break;
    case ChooseModifier::Custom:
      if (LerpIcon)
        LerpIcon->transform().set_local_position(
            PathPoint(std::clamp(CustomLerpPos, 0.0f, 1.0f), h));
      break;
    case ChooseModifier::SeasonalTouch:
      // Maps a strength of -3 to 3 onto the path: -1.5 gives 0.25 and 0 gives 0.5.
      if (LerpIcon)
        LerpIcon->transform().set_local_position(
            PathPoint(std::clamp((TouchControl::f_value + 3) / 6, 0.0f, 1.0f), h));
      break;
    default:
      break;
  }

  if (line) {
    const engine::Vec4 st{Tiling.x / d, Tiling.y, Tiling.z, Tiling.w};
    // The block is handed over again only when the zoom or the tiling changed; the flag forces the
    // first time.
    if (!st_applied_ || st != applied_st_) {
      block.set_vector("_MainTex_ST", st);
      line->set_property_block(block);
      applied_st_ = st;
      st_applied_ = true;
    }
    line->width_multiplier = d * Width;
    const engine::Mat4 world = transform().local_to_world();
    // The line uses world space, so the local ends go through this object's matrix.
    const engine::Vec3 from = world.transform_point({sv_.x, sv_.y, Zpos2});
    const engine::Vec3 to = world.transform_point({ev_.x + 0.2f, ev_.y, Zpos2});
    const std::vector<engine::Vec3>& now = line->positions();
    // Unchanged points are not set again, which spares the line needless work.
    if (now.size() != 2 || now[0] != from || now[1] != to) line->set_positions({from, to});
  }
}

void StatusBar::remap(const engine::CloneMap& map) {
  StartPos = map.map(StartPos);
  EndPos = map.map(EndPos);
  LerpIcon = map.map(LerpIcon);
  line = map.map(line);
}

}  // namespace qv
