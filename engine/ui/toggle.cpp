/*
 * Switches toggles on and off and keeps a group to one that is on. Groups hold no list: enabled
 * toggles register themselves in one shared list, and in_group() filters it by their group
 * pointer.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/core/clone_map.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"

namespace qv::engine {
namespace {
std::vector<Toggle*>& enabled_toggles() {
  static std::vector<Toggle*> toggles;
  return toggles;
}
}  // namespace

std::vector<Toggle*> Toggle::in_group(const ToggleGroup* g) {
  // A copy, so a listener that enables or disables a toggle does not disturb a loop over the
  // result.
  std::vector<Toggle*> out;
  if (!g) return out;
  for (Toggle* t : enabled_toggles())
    if (t->group == g) out.push_back(t);
  return out;
}

void Toggle::on_pointer_click(const PointerEvent&) {
  if (is_interactable()) set_is_on(!is_on_);
}

void Toggle::set(bool on, bool notify) {
  if (on == is_on_) return;
  // Only an enabled toggle is held on by its group; a disabled one may be switched off.
  if (!on && group && !group->allow_switch_off && is_active_and_enabled()) return;
  if (on && group) {
    for (Toggle* other : in_group(group))
      if (other != this && other->is_on_) {
        // Written directly, because set(false) would be refused in a group that does not allow
        // switching off.
        other->is_on_ = false;
        other->show();
        if (notify) other->on_value_changed.invoke(false);
      }
  }
  is_on_ = on;
  show();
  if (notify) on_value_changed.invoke(is_on_);
}

void Toggle::show() {
  if (graphic) graphic->object().set_active(is_on_);
}

void Toggle::on_enable() {
  enabled_toggles().push_back(this);
  show();
}

void Toggle::on_disable() {
  std::erase(enabled_toggles(), this);
}

void Toggle::remap(const CloneMap& map) {
  Selectable::remap(map);
  graphic = map.map(graphic);
  group = map.map(group);
}

}  // namespace qv::engine
