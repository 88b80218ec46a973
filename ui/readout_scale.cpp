/*
 * Overwrites the object's local scale with the current view unit times the factor for the window's
 * shape: a unit of 2 and a Landscape of 1.5 give 3.
 */
#include "ui/readout_scale.h"

#include "engine/core/application.h"
#include "engine/core/object.h"
#include "map/camer_resize.h"
#include "ui/ui_engine.h"

namespace qv {

void ReadoutScale::late_update() {
  const bool wide = UIEngine::Landscape(engine::Application::screen_width(),
                                        engine::Application::screen_height());
  const float s = CamerResize::sync_size() * (wide ? Landscape : Portrait);
  transform().set_local_scale({s, s, s});
}

}  // namespace qv
