// The app shell's windows: the templates of the welcome, rate-me and sister-app windows, the
// tutorial's holder (its first page, a stand-in until the tutorial's pages join, and the update
// notice as its sixth child) and the toast, built under an inactive holder on the window layer
// and handed to the shell component, which queues copies of them.
//
// What it does not do: open anything; the shell decides when each window is due.
//
//   Object* layer = build_window_layer();
//   build_start_windows(*shell->get_component<AppSettings>(), layer);
#pragma once

#include "engine/core/object.h"

namespace qv {
class AppSettings;
}

namespace qv::content {

void build_start_windows(AppSettings& shell, engine::Object* window_layer);

}  // namespace qv::content
