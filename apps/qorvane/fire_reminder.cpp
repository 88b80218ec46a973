/*
 * Posts one reminder with no window: log first, then the data folder, then the scheduler, whose
 * result is the exit status.
 */
#include "apps/qorvane/fire_reminder.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "engine/core/application.h"
#include "engine/harness/frame_log.h"
#include "engine/host/host.h"
#include "moon_events/reminder_scheduler.h"

namespace qv::app {

int FireReminder(const CommandLine& cl) {
  std::string error;
  // Held until return, so the log outlives the FireOne call.
  std::unique_ptr<engine::FrameLog> log =
      engine::FrameLog::open(cl.log.empty() ? "-" : cl.log, error);
  if (!log) {
    std::cerr << "qorvane: " << error << "\n";
    return 2;
  }
  const std::string dir =
      cl.host.data_dir.empty() ? engine::Host::default_data_dir() : cl.host.data_dir;
  std::error_code ec;
  // With ec, a failed lookup yields false instead of throwing; a missing folder is refused, not
  // created.
  if (!std::filesystem::is_directory(dir, ec)) {
    std::cerr << "qorvane: --fire-reminder: there is no data folder " << dir << "\n";
    return 2;
  }
  // No Host is opened here, so the path is set directly, before FireOne.
  engine::Application::set_persistent_data_path(dir);
  return ReminderScheduler::FireOne(cl.fire_reminder);
}

}  // namespace qv::app
