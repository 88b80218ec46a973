// WorldControl: an on-screen control that is an object of the world rather than a widget of a
// canvas (the map's buttons are sprites the camera draws). Each live one is listed, so the
// harness's interface snapshot can show it and find it by name beside the canvases' widgets.
//
// What it does: keeps the list of live controls (a copy is listed as well); a control says where
// the camera shows it and whether a press on it would act.
// What it does not do: hit-test or press anything.
//
//   class MapButton : public Cloneable<MapButton>, public WorldControl {
//     Rect control_screen_rect() const override;   // Input pixels, bottom-left origin
//     bool control_takes_pointer() const override { return true; }
//     const Object& control_object() const override { return object(); }
//   };
#pragma once

#include <vector>

#include "engine/render/color.h"

namespace qv::engine {

class Object;

class WorldControl {
 public:
  WorldControl() { all_.push_back(this); }
  WorldControl(const WorldControl&) { all_.push_back(this); }
  WorldControl& operator=(const WorldControl&) = default;
  virtual ~WorldControl();

  virtual const Object& control_object() const = 0;
  // Where the control is on the screen: Input's pixels, bottom-left origin.
  virtual Rect control_screen_rect() const = 0;
  virtual bool control_takes_pointer() const = 0;

  static const std::vector<WorldControl*>& all() { return all_; }

 private:
  static inline std::vector<WorldControl*> all_;
};

}  // namespace qv::engine
