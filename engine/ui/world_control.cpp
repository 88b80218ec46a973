/*
 * Unlists each control as it dies, so all() keeps no dangling pointer.
 */
#include "engine/ui/world_control.h"

#include <algorithm>

namespace qv::engine {

WorldControl::~WorldControl() {
  std::erase(all_, this);
}

}  // namespace qv::engine
