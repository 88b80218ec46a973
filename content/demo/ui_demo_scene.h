// The interface toolkit's sample window, shown by `qorvane --demo-ui`: a title, two input fields,
// a row of three toggles in a group and a scroll list of twenty rows, so anyone can check by eye
// how the toolkit draws and behaves.
#pragma once

namespace qv::content {

inline constexpr const char* kUiDemoScene = "UI Demo";

// Registers the scene under kUiDemoScene.
void register_ui_demo_scene();

}  // namespace qv::content
