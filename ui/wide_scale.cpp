/*
 * Uses the same shape test as UIEngine's layout, so texts and controls change over together. A
 * window without height counts as not wide.
 */
#include "ui/wide_scale.h"

#include "engine/core/application.h"
#include "engine/core/object.h"
#include "ui/ui_engine.h"

namespace qv {

void WideScale::late_update() {
  const bool wide = UIEngine::Landscape(engine::Application::screen_width(),
                                        engine::Application::screen_height());
  const float s = wide ? Landscape : 1;
  transform().set_local_scale({s, s, s});
}

}  // namespace qv
