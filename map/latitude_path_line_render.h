// LatitudePathLineRender: the bodies' declination paths on the disc — for every body on the map
// the circle of latitude at the body's declination, the path its sub-point runs along in a day —
// with each body's declination and name on its direction-bar sticker, and the earth shader's
// tropic lines, while the component is enabled.
//
// What it does: keeps one line (a LineRenderer child of decl_path) per body of the map's registry,
// the i-th line drawing the i-th body's circle in registry order (Sun, Moon, planets), just in
// front of the disc; writes the declination into the first label child of the body's bar sticker,
// in degrees, minutes and seconds (body_decl_type 1) or in degrees with two decimals (2), in the
// Arabic forms when the interface is in Arabic, and the body's name into the second; shows those
// two label children while enabled and hides them when disabled. The lines follow the set of
// bodies (OnCbodies_Updated; a body that joins gets its circle and labels in the same frame) and
// are recomputed when the time changes (OnTime_Changed) or the interface is laid out again
// (OnUIIsUpdating), never every frame.
// What it does not do: switch itself (touch control's season-scale taps enable it and step
// body_decl_type), lay the labels out (the direction bar does), or anything in the live wallpaper.
// A sticker label without a TextMesh is left alone.
//
//   auto* paths = Object::create("Visual Setting")->add_component<LatitudePathLineRender>();
//   paths->decl_path = Object::create("Path visulization");
//   paths->linemat = line_material;
//   paths->PathResolution = 121;
//   LatitudePathLineRender::body_decl_type = 1;   // degrees, minutes and seconds
//   paths->set_enabled(true);
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/vec.h"
#include "engine/render/material.h"

namespace qv {

class LatitudePathLineRender : public engine::Cloneable<LatitudePathLineRender> {
 public:
  engine::Object* decl_path = nullptr;
  std::shared_ptr<engine::Material> linemat;
  // Points per path; the last lands on the first, closing the circle.
  int PathResolution = 121;
  // 0 paths hidden, 1 labels in degrees, minutes and seconds, 2 labels in decimal degrees.
  static inline int body_decl_type = 0;

  // As many lines under decl_path as there are bodies on the map.
  void GenerateLinerenderChildren();
  // Every line's points and every label's text, from the bodies' current records.
  void UpdateDeclPath();
  // Shows or hides the first two children (the labels) of every body's bar sticker.
  static void enable_decl_texts(bool active);

  // The first label's text for declination `decl` in degrees: "23°26'24\"" for kind 1, "23.44"
  // otherwise (the Arabic forms when `arabic`). A value between −1° and 0° keeps its minus sign
  // ("-0°30'0\""); 0 has none.
  static std::string DeclinationLabel(float decl, int kind, bool arabic);

 protected:
  void on_enable() override;
  void on_disable() override;
  void late_update() override;
  void remap(const engine::CloneMap& map) override;

 private:
  void bodies_changed();
  // decl_path's children that are not about to be destroyed, in order.
  std::vector<engine::Object*> lines() const;

  // The set of bodies changed: the paths are redrawn after this frame's records are in.
  bool redraw_ = false;
  // A path's longitudes and its points on the disc, kept between redraws.
  std::vector<float> lons_;
  std::vector<engine::Vec2> points_;
};

}  // namespace qv
