// The permission window's template, made under `holder` (inactive): a dimmed background, a panel
// with the request's title ("Title") and reason ("Reason"), and the buttons "Don't allow" and
// "Allow". Installed as the app's permission prompt, so the native side's requests whose answer
// is not known yet ask through it.
//
//   install_permission_window(templates);
#pragma once

#include "engine/core/object.h"

namespace qv::content {

engine::Object* install_permission_window(engine::Object* holder);

}  // namespace qv::content
