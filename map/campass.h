// Campass: compass mode — the compass rose on the observer's pin, turned by the device heading,
// with the bodies' directions around it.
//
// What it does: enabling it enters compass mode: CampassEnabled, a location-access request with
// the compass's reason (AppSettings::HandleLocationAcessRejection, which keeps requests 3 s apart
// and asks no more once access was granted), the native side's compass activity on
// (NativeQorPlugins::TriggerCompassState(1)), the ObjToDisable objects and the LNToDisable lines
// hidden and the CbodiesElements shown; disabling it undoes all of that and switches the compass
// activity off. Every frame after the updates it writes the heading (DirBar::compass_azm, a
// fraction of a turn) into the rose material's "_SET_ROTATON": (0, −2π × heading, 0, 0) while
// CompassArrowIsFixed (the rose turns under a fixed arrow; the second component is the rose's
// turn in radians), else (60 × heading, 0, 0, 0) (the arrow turns over a fixed rose) — except
// while the full-screen Moon view is open under a shown window. While the compass is the
// simulated stand-in (a machine without one), the Left and Right arrow keys turn its heading by
// 5° as long as no window is shown (an input script's "key left" does the same).
// What it does not do: smooth the heading (the direction bar does) or switch itself (the compass
// button enables and disables the object it sits on).
//
//   auto* compass = view->add_component<Campass>();       // on the compass view, inactive
//   compass->CompassQuad = rose;                           // its renderer's material turns
//   compass->ObjToDisable = {drag_ring};
//   view->set_active(true);                                // compass mode on
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"

namespace qv {

class Campass : public engine::Cloneable<Campass> {
 public:
  static inline bool CampassEnabled = false;
  static inline bool CompassArrowIsFixed = true;
  // A press of a turning key turns the simulated heading by this much, degrees.
  static constexpr double kKeyTurnDeg = 5;

  engine::Object* CompassQuad = nullptr;
  // The rose's material; taken from CompassQuad's renderer when the component starts if unset.
  std::shared_ptr<engine::Material> ComapssProsedural;
  std::vector<engine::Object*> ObjToDisable;
  std::vector<engine::LineRenderer*> LNToDisable;
  std::vector<engine::Object*> CbodiesElements;

  // The value "_SET_ROTATON" gets for a heading of `compass_azm` turns.
  static engine::Vec4 Rotation(float compass_azm, bool arrow_is_fixed);

 protected:
  void on_enable() override;
  void start() override;
  void update() override;
  void late_update() override;
  void on_disable() override;
  void remap(const engine::CloneMap& map) override;

 private:
  void show_compass_objects(bool compass);
};

}  // namespace qv
