// The interface toolkit's sample window (content/windows/sample_window.h) on a plain backdrop,
// shown by `qorvane --demo-ui`, so anyone can check by eye how the toolkit draws and behaves.
#pragma once

namespace qv::content {

inline constexpr const char* kUiDemoScene = "UI Demo";

// Registers the scene under kUiDemoScene.
void register_ui_demo_scene();

}  // namespace qv::content
