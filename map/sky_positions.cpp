/*
 * Events and enabling do not move the dome themselves: they set a countdown, and late_update
 * re-reads the pin and the pole while it runs. The two positions are cached in getPos and Npos,
 * and the compass angles sent each frame come from that cache. The fade runs beside this on its
 * own clock, started by on_enable.
 */
#include "map/sky_positions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/clone_map.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "map/dir_bar.h"
#include "map/map_view_controls.h"
#include "shell/app_event_listener.h"
#include "shell/app_events.h"
#include "shell/commons.h"

namespace qv {

using engine::Object;
using engine::Vec2;

namespace {
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
}  // namespace

float SkyPositions::NorthAngle(Vec2 north) {
  return Commons::AngleIn2PI(north, {0, 1});
}

float SkyPositions::HeadingTurn(float north_angle, float heading) {
  float c = std::fmod(north_angle - kTwoPi * heading, kTwoPi);
  if (c < 0) c += kTwoPi;
  return std::clamp(c, 0.0f, kTwoPi);
}

void SkyPositions::start() {
  // A material set beforehand is kept. The one found here is the renderer's shared material, so
  // the fade's colour reaches whatever else draws with it.
  if (CelestialCpmpass && !Dome_Mat)
    if (auto* r = CelestialCpmpass->get_component<engine::Renderer>())
      Dome_Mat = r->shared_material();
  if (!ObserverPos) ObserverPos = Object::find_with_tag("ObserverPos");
  subscribe(true);
}

void SkyPositions::on_enable() {
  if (CelestialCpmpass) CelestialCpmpass->set_active(true);
  start_routine(place_soon());
  // Reset also closes the gate, so it has to come before the gate is opened.
  SmoothFade.Reset();
  SmoothFade.LerpGate = true;
  MapViewControls::current().ResetEarthView(0);
}

void SkyPositions::on_disable() {
  if (CelestialCpmpass) CelestialCpmpass->set_active(false);
  MapViewControls::current().ResetEarthView(0);
}

void SkyPositions::on_destroy() {
  subscribe(false);
}

engine::Routine SkyPositions::place_soon() {
  // The countdown starts a moment after enabling rather than at once.
  co_await engine::seconds(0.01);
  update_gpu_spos_data();
}

void SkyPositions::subscribe(bool on) {
  // Keeps the lists balanced: without this check a repeated call would add the listener twice or
  // remove it twice.
  if (on == subscribed_) return;
  subscribed_ = on;
  AppEventListener l = AppEventListener::bind<&SkyPositions::update_gpu_spos_data>(this);
  for (AppEventList* list :
       {&AppEvents::register_OnTime_Changed, &AppEvents::register_OnMapRotated_Changed,
        &AppEvents::register_OnCbodies_Updated, &AppEvents::register_PinPointLocation_Changed}) {
    if (on)
      *list += l;
    else
      *list -= l;
  }
}

void SkyPositions::update_gpu_spos_data() {
  // Restarts the countdown instead of adding to it, so a burst of events still ends five frames
  // after the last.
  frames_needed_to_updategpuData = kPlacingFrames;
}

void SkyPositions::updateskydomepos() {
  if (MagnaticN) Npos = MagnaticN->transform().position().xy();
  if (ObserverPos) getPos = ObserverPos->transform().position().xy();
  if (!CelestialCpmpass) return;
  engine::Transform& t = CelestialCpmpass->transform();
  t.set_position({getPos.x, getPos.y, t.position().z});
}

void SkyPositions::late_update() {
  Vec2 n = Npos - getPos;
  const float len = engine::length(n);
  // With the pin on the pole, or before either was read, there is no direction; zero avoids the
  // division and makes the angle 0.
  n = len > 0.00001f ? n / len : Vec2{0, 0};
  const float a = NorthAngle(n);
  const float c = HeadingTurn(a, DirBar::compass_azm);
  engine::Shader::set_global_vector("_CompassData", {c, a * 57.29578f, 0, 0});
  // Runs after the angles are sent, so a moved pin or pole reaches "_CompassData" on the next
  // frame.
  if (frames_needed_to_updategpuData > 0) {
    updateskydomepos();
    --frames_needed_to_updategpuData;
  }
  // LerpFloat closes the gate in the call that returns 1, so full colour is the last value
  // written. Without a material the clock waits.
  if (SmoothFade.LerpGate && Dome_Mat) {
    const float v = SmoothFade.LerpFloat(0, 1, kFadeSpeed);
    Dome_Mat->set_color("_Color2", {v, v, v, v});
  }
}

void SkyPositions::remap(const engine::CloneMap& map) {
  ObserverPos = map.map(ObserverPos);
  MagnaticN = map.map(MagnaticN);
  CelestialCpmpass = map.map(CelestialCpmpass);
}

}  // namespace qv
