// SkyPositions: the sky dome, the observer's local sky drawn as a disc around the pin (the object
// tagged "ObserverPos"), turned so that its north points along the map's direction from the pin
// to the pole.
//
// What it does: when enabled it shows the dome object, re-places it on the pin over the next five
// frames, fades it in ("_Color2" from 0 to 1) and puts the map display mode back to its first
// state; disabled, it hides the dome and does the same. Every frame after all updates it sends
// "_CompassData" = (the north direction less the heading, the north direction in degrees, 0, 0),
// angles counter-clockwise from the screen's up. The dome is re-placed after the time moved, the
// map turned, the bodies changed or the pin moved. The bodies it draws come from the direction
// bar's globals ("cbodies_flag", "azm_container", "alt_container").
// What it does not do: compute the bodies' positions (DirBar publishes them) or switch the dome's
// "_WithDome" keyword (the map mode button does that in compass mode).
//
//   auto* sky = root->add_component<SkyPositions>();
//   sky->CelestialCpmpass = dome;          // tagged "Celestial Compass", with the dome material
//   sky->MagnaticN = north_pole;
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/vec.h"
#include "engine/render/material.h"
#include "map/lerp_animation.h"

namespace qv {

class SkyPositions : public engine::Cloneable<SkyPositions> {
 public:
  static constexpr int kPlacingFrames = 5;
  static constexpr float kFadeSpeed = 4.5f;

  engine::Object* ObserverPos = nullptr;
  engine::Object* MagnaticN = nullptr;
  engine::Vec2 Npos{}, getPos{};
  engine::Object* CelestialCpmpass = nullptr;
  std::shared_ptr<engine::Material> Dome_Mat;
  LerpAnimation SmoothFade;
  int frames_needed_to_updategpuData = 0;

  // Re-place the dome over the next five frames.
  void update_gpu_spos_data();
  // Moves the dome onto the observer's pin, keeping its z.
  void updateskydomepos();

  // The counter-clockwise angle in [0, 2π] from the screen's up to `north` (zero: 0), and the
  // dome's turn less the heading (a fraction of a turn), reduced into [0, 2π].
  static float NorthAngle(engine::Vec2 north);
  static float HeadingTurn(float north_angle, float heading);

 protected:
  void start() override;
  void on_enable() override;
  void on_disable() override;
  void late_update() override;
  void on_destroy() override;
  void remap(const engine::CloneMap& map) override;

 private:
  engine::Routine place_soon();
  void subscribe(bool on);
  bool subscribed_ = false;
};

}  // namespace qv
