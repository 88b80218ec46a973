/*
 * Ties the app's compass state to one material vector. Switching the component on or off flips the
 * shared CampassEnabled flag, the native activity and the visibility of three object lists
 * together. The heading is pulled, not pushed: late_update reads DirBar::compass_azm once the
 * updates are done and passes it through Rotation to the rose's material. update changes nothing
 * but a simulated heading source and never touches the material itself.
 */
#include "map/campass.h"

#include <cmath>

#include "engine/core/clone_map.h"
#include "engine/core/input.h"
#include "engine/render/renderer.h"
#include "map/dir_bar.h"
#include "map/window_queue_state.h"
#include "platform/compass/heading_source.h"
#include "platform/compass/simulated_heading.h"
#include "platform/location/location_service.h"
#include "shell/app_settings.h"
#include "shell/button_switches.h"
#include "shell/native_qor_plugins.h"

namespace qv {

using engine::Input;
using engine::Key;

// A quarter turn, 0.25, gives a second component of about −1.571 with the arrow fixed and a first
// component of 15 without. The other components are written as zero, so a change of mode also
// clears the turn left by the former one.
engine::Vec4 Campass::Rotation(float compass_azm, bool arrow_is_fixed) {
  constexpr float kTurn = 6.2831853f;
  if (arrow_is_fixed) return {0, -kTurn * compass_azm, 0, 0};
  return {60 * compass_azm, 0, 0, 0};
}

void Campass::show_compass_objects(bool compass) {
  for (engine::Object* o : ObjToDisable)
    if (o) o->set_active(!compass);
  for (engine::LineRenderer* line : LNToDisable)
    if (line) line->set_enabled(!compass);
  for (engine::Object* o : CbodiesElements)
    if (o) o->set_active(compass);
}

void Campass::on_enable() {
  CampassEnabled = true;
  AppSettings::HandleLocationAcessRejection(
      "Location Permission Required",
      "The Permission to access this device location is needed for compass accuracy");
  NativeQorPlugins::TriggerCompassState(1);
  show_compass_objects(true);
}

void Campass::on_disable() {
  CampassEnabled = false;
  NativeQorPlugins::TriggerCompassState(0);
  show_compass_objects(false);
}

void Campass::start() {
  platform::HeadingSource::current().start();
  // The heading's accuracy gains from the device's place, which is read only with the user's
  // leave (or when the place is one the user configured).
  platform::LocationService& location = platform::LocationService::current();
  if (AppSettings::LocationGranted || !location.reads_the_device()) location.start();
  if (!ComapssProsedural && CompassQuad)
    if (auto* r = CompassQuad->get_component<engine::Renderer>())
      ComapssProsedural = r->shared_material();
}

void Campass::update() {
  if (WindowQueueState::IsActive) return;
  const int turn = (Input::key_down(Key::Right) ? 1 : 0) - (Input::key_down(Key::Left) ? 1 : 0);
  if (turn == 0) return;
  // Any other heading source fails the cast and ignores the keys. Left and Right pressed in the
  // same frame cancel to zero and have already returned above.
  auto* simulated = dynamic_cast<platform::SimulatedHeading*>(&platform::HeadingSource::current());
  if (simulated) simulated->set_heading_deg(simulated->heading_deg() + turn * kKeyTurnDeg);
}

void Campass::late_update() {
  if (ButtonSwitches::SecViewIsFull && WindowQueueState::IsActive) return;
  if (ComapssProsedural)
    ComapssProsedural->set_vector("_SET_ROTATON",
                                  Rotation(DirBar::compass_azm, CompassArrowIsFixed));
}

void Campass::remap(const engine::CloneMap& map) {
  CompassQuad = map.map(CompassQuad);
  for (auto*& o : ObjToDisable)
    o = map.map(o);
  for (auto*& line : LNToDisable)
    line = map.map(line);
  for (auto*& o : CbodiesElements)
    o = map.map(o);
}

}  // namespace qv
