// StatusBar: a short scale between two end objects with an icon that slides along it — the
// season scale (each body's declination, −30° to +30°), the Moon-size scale (the focused body's
// distance between its extremes), the season-drag indicator, a custom position, or a plain line.
//
// What it does, every frame after all updates: reads the local x, y of StartPos and EndPos and
// places the mode's icons on the path from EndPos (+0.2 in x, parameter 0) to StartPos
// (parameter 1), LerpIconHight above both: in CbodiesDecl mode each body's direction-bar place
// (BarPos) at its declination fraction, the bodies at staggered heights; in MoonSize mode
// LerpIcon at AstroMain::LerpSize (smoothed 0.1 s); in Custom mode at CustomLerpPos; in
// SeasonalTouch mode at the season drag's strength (midway at rest). With a line renderer on the
// object it draws the line between the two ends, as wide on screen at any zoom, and hands the
// texture's tiling to its property block ("_MainTex_ST", the x repeat divided by the view unit).
// What it does not do: read touches (touch control measures the drag) or lay out the ends.
//
//   auto* bar = scale->add_component<StatusBar>();
//   bar->chooseModifier = ChooseModifier::MoonSize;
//   bar->StartPos = right_end; bar->EndPos = left_end; bar->LerpIcon = icon;
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/vec.h"
#include "engine/render/color.h"
#include "engine/render/line_renderer.h"
#include "engine/render/property_sheet.h"
#include "engine/render/texture.h"

namespace qv {

enum class ChooseModifier : int {
  SunDecl = 0,
  CbodiesDecl = 1,
  MoonSize = 2,
  Custom = 3,
  SeasonalTouch = 4,
  LineRenderer = 5,
  LineDraw = 6,
};

class StatusBar : public engine::Cloneable<StatusBar> {
 public:
  ChooseModifier chooseModifier = ChooseModifier::SunDecl;
  engine::Object* StartPos = nullptr;
  engine::Object* EndPos = nullptr;
  engine::Object* LerpIcon = nullptr;
  float LerpIconHight = 0;
  float CustomLerpPos = 0;
  float Width = 1;
  float Zpos2 = 0;
  float Zpos3 = 0;
  engine::Color color = engine::Color::white();
  std::shared_ptr<engine::Texture> texture;
  engine::Vec4 Tiling{1, 1, 0, 0};
  engine::LineRenderer* line = nullptr;
  engine::PropertyBlock block;
  float smoothTime = 0.1f;
  float yVelocity = 0;
  float targetV = 0;
  // The view's unit size this frame.
  static inline float d = 1;

  // The icon's place at parameter t of the path (t = 0 at EndPos, 1 at StartPos), `h` above it.
  engine::Vec3 PathPoint(float t, float h) const;

 protected:
  void start() override;
  void late_update() override;
  void remap(const engine::CloneMap& map) override;

 private:
  engine::Vec2 sv_{}, ev_{};
  // The texture scale last handed to the line with `block`; handed again only when it changes.
  engine::Vec4 applied_st_{};
  bool st_applied_ = false;
};

}  // namespace qv
