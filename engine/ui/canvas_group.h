// Opacity and interaction for a whole subtree: alpha multiplies down the tree; a group that is not
// interactable makes the selectables under it inert; one that does not block raycasts lets the
// pointer pass through its elements.
#pragma once

#include "engine/core/component.h"

namespace qv::engine {

class CanvasGroup : public Cloneable<CanvasGroup> {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocks_raycasts = true;
};

}  // namespace qv::engine
