// MapViewControls: what the map's gestures ask of the controls above them. The control buttons
// hold the view switches (compass, weather view, full-screen Moon) and the layout engine lays the
// interface out again; both live in the interface layer above the map, so touch control and the
// camera framing reach them through this interface, which the scene builder installs when the
// scene has them. With none installed the map is a plain map: no compass, no weather view, no
// full-screen Moon and no layout to refresh.
//
//   class Buttons : public MapViewControls { ... };
//   Buttons buttons;
//   MapViewControls::install(&buttons);   // nullptr: the plain map again
//   bool plain = MapViewControls::current().IsPlainMapView();
#pragma once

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

  static MapViewControls& current() {
    static MapViewControls plain;
    return installed_ ? *installed_ : plain;
  }
  static void install(MapViewControls* controls) { installed_ = controls; }

 private:
  static inline MapViewControls* installed_ = nullptr;
};

}  // namespace qv
