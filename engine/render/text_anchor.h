// Where a block of text sits relative to its origin: the nine corners, edge middles and centre.
// Shared by the world-space TextMesh and the interface's texts.
#pragma once

namespace qv::engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

}  // namespace qv::engine
