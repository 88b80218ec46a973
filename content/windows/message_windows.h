// The two message windows' templates, each made under `holder` (inactive) with a dimmed
// background ("UI BG") and a panel:
//   - "Location Plea": the request to switch the device location on, with "Cancel" and "OK"
//     (which opens the system's location settings);
//   - "Alert": a title ("title-w") and a message ("messege-w") filled when it opens, and "OK".
//
//   build_location_plea_window(templates);
//   build_alert_window(templates);
//   WindowDialog::OpenAlert("Location", "The location service is off.");
#pragma once

#include "engine/core/object.h"

namespace qv::content {

engine::Object* build_location_plea_window(engine::Object* holder);
engine::Object* build_alert_window(engine::Object* holder);

}  // namespace qv::content
