// --fire-reminder: what the user's timer of a reminder runs at its moment. Posts the reminder if
// it is still pending in the data folder (--data-dir, else the default one) and returns the exit
// status: 0 posted or fired already, 1 not posted (no notification service; it stays pending for
// the app's next start), 2 an id that is none of ours or a data folder that cannot be used. The
// log goes to --log, else to standard error (the timer's journal). Needs no display.
//
//   if (!cl.fire_reminder.empty()) return app::FireReminder(cl);
#pragma once

#include "apps/qorvane/command_line.h"

namespace qv::app {

int FireReminder(const CommandLine& cl);

}  // namespace qv::app
