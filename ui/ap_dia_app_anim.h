// ApDiaAppAnim: fades a sprite or a text mesh out and back in. The windows and buttons that use
// it open its gates: `l1` fades the colour from the one it had at start to FadeZero, `l2` brings
// it back (from where l1 left it) to the start colour.
//
// What it does: drives the colour of its object's sprite renderer (SpriteREnderar) or text mesh
// (MeshText) while a gate is open.
// What it does not do: open its own gates or hide the object.
//
//   auto* a = selection_bg->add_component<ApDiaAppAnim>();
//   a->FadeZero = {1, 1, 1, 0};
//   a->l2.LerpGate = true;     // fade back in
#pragma once

#include "engine/core/component.h"
#include "engine/render/color.h"
#include "map/lerp_animation.h"

namespace qv::engine {
class SpriteRenderer;
class TextMesh;
}  // namespace qv::engine

namespace qv {

enum class FadeType : int { SpriteREnderar = 0, MeshText = 1 };

class ApDiaAppAnim : public engine::Cloneable<ApDiaAppAnim> {
 public:
  FadeType fade_type = FadeType::SpriteREnderar;
  LerpAnimation l1;  // fade out
  LerpAnimation l2;  // fade back
  engine::Color FadeZero{1, 1, 1, 0};
  engine::Color IniCol = engine::Color::white();
  engine::Color SecondTarget = engine::Color::white();
  float lerpspeed = 7.5f;
  static constexpr float kBackSpeed = 5.5f;

 protected:
  void start() override;
  void update() override;

 private:
  void set_colour(engine::Color c);
  engine::SpriteRenderer* sprite_ = nullptr;
  engine::TextMesh* text_ = nullptr;
};

}  // namespace qv
