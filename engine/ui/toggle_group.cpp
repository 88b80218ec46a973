/*
 * Answers questions about a group by asking Toggle for its enabled members on each call.
 */
#include "engine/ui/toggle_group.h"

#include "engine/ui/toggle.h"

namespace qv::engine {

std::vector<Toggle*> ToggleGroup::toggles() const {
  return Toggle::in_group(this);
}

bool ToggleGroup::any_toggles_on() const {
  for (Toggle* t : toggles())
    if (t->is_on()) return true;
  return false;
}

void ToggleGroup::set_all_toggles_off(bool notify) {
  bool keep = allow_switch_off;
  // Toggle::set() refuses to switch off an enabled member while this is false, so it is lifted for
  // the loop and then restored.
  allow_switch_off = true;
  for (Toggle* t : toggles()) {
    if (notify)
      t->set_is_on(false);
    else
      t->set_is_on_without_notify(false);
  }
  allow_switch_off = keep;
}

}  // namespace qv::engine
