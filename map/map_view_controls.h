// MapViewControls: what the map's gestures ask of the controls above them. The control buttons
// hold the view switches (compass, weather view, full-screen Moon) and the layout engine lays the
// interface out again; both live in the interface layer above the map, so touch control and the
// camera framing reach them through this interface, which the scene builder installs when the
// scene has them. With none installed the map is a plain map: no compass, no weather view, no
// full-screen Moon, no layout to refresh, no control under the pointer and no display mode to set.
//
//   class Buttons : public MapViewControls { ... };
//   Buttons buttons;
//   MapViewControls::install(&buttons);   // nullptr: the plain map again
//   bool plain = MapViewControls::current().IsPlainMapView();
#pragma once

#include "engine/core/vec.h"

namespace qv {

class MapViewControls {
 public:
  virtual ~MapViewControls() = default;

  // Neither the compass nor the weather view is on.
  virtual bool IsPlainMapView() const { return true; }
  // The full-screen Moon view is open.
  virtual bool IsSecViewFull() const { return false; }
  // The interface is laid out again now and for `seconds` after.
  virtual void ForceUiUpdate(float /*seconds*/) {}
  // A control button lies under this world point: the press is the button's, not the map's.
  virtual bool IsPointerOnControl(engine::Vec2 /*world*/) const { return false; }
  // The earth view back to a map display mode, as the mode button forced with that counter
  // (AllbuttonCont::ResetEarthMode); 0 is the plain map's mode.
  virtual void ResetEarthView(int /*factor*/) {}

  static MapViewControls& current() {
    static MapViewControls plain;
    return installed_ ? *installed_ : plain;
  }
  static void install(MapViewControls* controls) { installed_ = controls; }

 private:
  static inline MapViewControls* installed_ = nullptr;
};

}  // namespace qv
