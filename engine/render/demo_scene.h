// A small scene that shows every kind of renderer at once: a sprite, a line strip, English text
// and Arabic text (presentation forms in visual order), under one orthographic camera. It is
// the picture `qorvane --headless --screenshot` shows until the app's own scenes exist, and a
// quick check that drawing works on a machine.
//
//   SceneManager::register_scene("Render Demo", build_render_demo_scene);
//   SceneManager::load_scene("Render Demo");
#pragma once

namespace qv::engine {

// Makes the objects in the current world (camera "Main Camera" tagged MainCamera, "Demo Sprite",
// "Demo Line", "Demo Text", "Demo Arabic Text").
void build_render_demo_scene();

}  // namespace qv::engine
