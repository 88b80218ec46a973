// An image element: a sprite, or a plain colour when it has none.
//
//   auto* img = o->add_component<Image>();
//   img->sprite = Resources::load<Sprite>("ui/button");
//   img->preserve_aspect = true;
#pragma once

#include "engine/ui/graphic.h"

namespace qv::engine {

class Sprite;

class Image : public Cloneable<Image, Graphic> {
 public:
  const Sprite* sprite = nullptr;
  bool preserve_aspect = false;

  void populate(UiDrawList& list, const UiContext& context) const override;
};

}  // namespace qv::engine
