// CustomCanvs: where the layout engine (UIEngine) puts one control: a position in percent of the
// screen (x from the left, y from the bottom, before the safe area's offset), optionally relative
// to another object's horizontal place, and what the layout writes (the position or the scale,
// on one or both axes). A desktop window may be wider than tall; a control may then take its
// place from the landscape percentages instead, beside the disc rather than above or below it.
//
// What it does: holds the values; UIEngine reads them on every layout pass.
// What it does not do: lay anything out by itself. `unique`, `FixedResize` and `A` are carried
// for the scenes that set them and not read.
//
//   auto* c = button->add_component<CustomCanvs>();
//   c->XPercentage = 8; c->YPercentage = 93;                 // top-left corner on a phone
//   c->HasLandscape = true; c->LandscapeX = 5; c->LandscapeY = 88;
#pragma once

#include "engine/core/component.h"
#include "engine/core/vec.h"

namespace qv::engine {
class Transform;
}

namespace qv {

enum class ModifyTarget : int { Position = 0, Scale = 1 };
enum class ModifyAngle : int { Width = 0, Hight = 1, WidthAndHight = 2 };

class CustomCanvs : public engine::Cloneable<CustomCanvs> {
 public:
  bool enabled = true;
  bool unique = false;
  float XPercentage = 0;
  float YPercentage = 0;
  bool FixedResize = false;
  float A = 0;
  engine::Transform* Match = nullptr;
  engine::Vec3 MatchOffset{};
  float GroupXOffset = 0;
  ModifyTarget modifyTarget = ModifyTarget::Position;
  ModifyAngle modifyAngle = ModifyAngle::Width;
  // The place in a window wider than tall (UIEngine::Landscape()).
  bool HasLandscape = false;
  float LandscapeX = 0;
  float LandscapeY = 0;
};

}  // namespace qv
