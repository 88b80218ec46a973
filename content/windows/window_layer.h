// The window layer of a scene: the canvas every modal window is shown on, with its queue
// (WindowOverlayController), the container the queue fades ("Windows") and the inactive holder of
// the dialog templates ("Dialog Templates": the time picker, the location plea, the rise and set
// window and the alert), which becomes WindowDialog::Templates, the permission request, which
// becomes the app's permission prompt, and the reminder and coordinate dialog's window, which
// becomes TwoInputDialogue::Template. Drawn over every other canvas.
//
//   Object* layer = build_window_layer();
//   WindowDialog::Open(WindowDialogType::ChooseTime);
#pragma once

#include "engine/core/object.h"

namespace qv::content {

engine::Object* build_window_layer();

}  // namespace qv::content
