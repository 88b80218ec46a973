// CamerResize: the camera framing of the earth disc. For now only the view's unit size lives here,
// the length that stays the same fraction of the screen at any zoom, which the followers and the
// text rows scale their offsets by. The framing component itself (zoom, drag bounds, the weather
// view's groups) joins this class when the camera exists; until then these hold their start
// values and a test or tool may set them.
//
//   float k = CamerResize::sync_size();
//   transform().set_position({t.x + offset.x * k, t.y + offset.y * k, z});
#pragma once

namespace qv {

class CamerResize {
 public:
  // Half the visible world width, in world units.
  static inline float ResizeValue = 4.91f;
  // Unit-size factor.
  static inline float Tranforsize = 0.15f;
  // Screen height / width; the framing recomputes it every frame.
  static inline float Def = 1;

  static float sync_size() { return Def * Tranforsize * ResizeValue; }
};

}  // namespace qv
