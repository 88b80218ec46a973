// The app shell's object in a scene: "AppSettings" with its component and the compass accuracy
// indicator (hidden until the compass view shows it), and, in a scene with a map, the shell's link
// to the map and the control buttons.
#pragma once

namespace qv::engine {
class Object;
}

namespace qv::content {

// `with_map`: the scene has the earth disc, so the saved place goes to the pin and locate-me runs.
engine::Object* build_shell_object(bool with_map);

}  // namespace qv::content
