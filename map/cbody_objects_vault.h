// CbodyObjectsVault: the four scene objects that show one body — its marker on the disc, its image
// over the marker, its place on the direction bar and its image there. The bar objects stay empty
// in the live wallpaper.
#pragma once

#include "engine/core/object.h"

namespace qv {

struct CbodyObjectsVault {
  engine::Object* EarthPos = nullptr;
  engine::Object* EarthSticker = nullptr;
  engine::Object* BarPos = nullptr;
  engine::Object* BarStciker = nullptr;
};

}  // namespace qv
