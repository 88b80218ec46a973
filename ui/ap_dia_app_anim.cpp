/*
 * Fades a sprite or text colour frame by frame through two gates; when both are open, the fade
 * back is written last and wins.
 */
#include "ui/ap_dia_app_anim.h"

#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/render/text_mesh.h"

namespace qv {

void ApDiaAppAnim::start() {
  if (fade_type == FadeType::MeshText) {
    text_ = object().get_component<engine::TextMesh>();
    if (text_) IniCol = text_->color;
  } else {
    sprite_ = object().get_component<engine::SpriteRenderer>();
    if (sprite_) IniCol = sprite_->color;
  }
  // Until l1 has run, opening l2 fades from the start colour to itself, so nothing changes.
  SecondTarget = IniCol;
}

void ApDiaAppAnim::set_colour(engine::Color c) {
  if (text_) text_->color = c;
  if (sprite_) sprite_->color = c;
}

void ApDiaAppAnim::update() {
  if (l1.LerpGate) {
    set_colour(l1.LerpColor(IniCol, FadeZero, lerpspeed));
    SecondTarget = FadeZero;
  }
  if (l2.LerpGate) {
    set_colour(l2.LerpColor(SecondTarget, IniCol, kBackSpeed));
    if (!l2.LerpGate) SecondTarget = IniCol;
  }
}

}  // namespace qv
