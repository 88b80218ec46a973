// StartPlace: --place on the map. When it starts (after the disc, which it needs for the
// projection) it pins the observer at the given latitude and longitude and saves the place the
// way the coordinate dialog does: AppData's Lat and Lon, the pin's map position, the touch
// controller's click point, the body markers' observer place; then it removes itself.
//
//   auto* s = engine::Object::create("Start Place")->add_component<app::StartPlace>();
//   s->lat = 21.4225f;  s->lon = 39.8262f;
#pragma once

#include "engine/core/component.h"

namespace qv::app {

class StartPlace : public engine::Cloneable<StartPlace> {
 public:
  float lat = 0;
  float lon = 0;

  // The dialog's rule: a coordinate that is zero within rounding becomes 0.1.
  static float NonZero(float v);
  // Pins and saves the place now; false when the scene has no earth disc to project onto.
  static bool Apply(float lat, float lon);

 protected:
  void start() override;
};

}  // namespace qv::app
