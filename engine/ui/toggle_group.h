// The group of toggles that point at it: at most one of them is on.
#pragma once

#include <vector>

#include "engine/core/component.h"

namespace qv::engine {

class Toggle;

class ToggleGroup : public Cloneable<ToggleGroup> {
 public:
  bool allow_switch_off = false;

  std::vector<Toggle*> toggles() const;
  bool any_toggles_on() const;
  void set_all_toggles_off(bool notify = true);
};

}  // namespace qv::engine
