/*
 * Polls the loading flag in update(), runs the stored actions once it is set, then destroys its
 * own object.
 */
#include "apps/qorvane/start_after_loading.h"

#include "engine/core/object.h"
#include "shell/loading_state.h"

namespace qv::app {

void StartAfterLoading::awake() {
  object().keep_across_loads();
}

void StartAfterLoading::update() {
  if (!LoadingState::LoadingDone) return;
  if (actions) actions();
  engine::Object::destroy(&object());
}

}  // namespace qv::app
