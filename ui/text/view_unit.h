// ViewUnit: the map's view unit, a length that stays the same fraction of the screen at any zoom.
// Interface objects and text rows multiply (or divide) their sizes and offsets by it so they keep
// their on-screen size while the camera zooms.
//
// The camera framing (CamerResize) owns these values and writes them every frame; they live here,
// below the text rows and the clock that read them, so that neither depends on the map.
//
//   float k = ViewUnit::sync_size();   // the same as CamerResize::sync_size()
#pragma once

namespace qv {

class ViewUnit {
 public:
  // Half the visible world width, in world units.
  static inline float ResizeValue = 4.91f;
  // Screen height / width.
  static inline float Def = 1;
  // Unit-size factor.
  static inline float Tranforsize = 0.15f;

  static float sync_size() { return Def * Tranforsize * ResizeValue; }
  // Back to the values a new process starts with.
  static void Reset() {
    ResizeValue = 4.91f;
    Def = 1;
    Tranforsize = 0.15f;
  }
};

}  // namespace qv
