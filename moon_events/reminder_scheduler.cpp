/*
 * Turns reminders into notifications, with the store as the record of what is still pending.
 * Schedule saves a reminder first and only then starts a user timer, so a timer that fails loses
 * nothing. The polling in update, through FireDue, and a timer's process, through FireOne, both
 * hand post to ReminderStore::fire, and its result decides whether a reminder is removed or stays.
 * The retry time and the set of logged ids are shared by the whole process.
 */
#include "moon_events/reminder_scheduler.h"

#include <cstdio>
#include <filesystem>
#include <set>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/time_span.h"
#include "platform/notifications/user_timers.h"

namespace qv {
namespace {

using engine::DateTime;
using engine::DateTimeKind;

// The reminders whose failed post was logged in this run: one line each.
std::set<std::string>& told() {
  static std::set<std::string> ids;
  return ids;
}
// No post is tried before this (real time since start-up) after one failed.
double retry_at = 0;

std::string quoted(const std::string& s) {
  return "\"" + s + "\"";
}

// Posts `r` on the reminders' channel; false, with one log line per reminder and run, when no
// service took it.
bool post(const ReminderStore::Reminder& r, const DateTime& now) {
  platform::NotificationService& service = platform::NotificationService::current();
  service.register_channel(ReminderScheduler::Channel());
  std::string why;
  if (service.post(ReminderScheduler::NotificationOf(r, now), &why)) {
    engine::Log::info("reminders: posted " + quoted(r.title) + " (" + r.id + ")");
    // A reminder whose removal could not be saved may come up again; with its id dropped here, a
    // later failure gets its own log line.
    told().erase(r.id);
    return true;
  }
  // insert reports true only for an id not yet in the set, so repeated retries stay quiet.
  if (told().insert(r.id).second)
    engine::Log::warning("reminders: " + quoted(r.title) + " (" + r.id + ") was not posted: " +
                         why + "; it stays pending until a start that can post it");
  return false;
}

}  // namespace

platform::NotificationChannel ReminderScheduler::Channel() {
  platform::NotificationChannel c;
  c.id = kChannelId;
  c.name = "Default Channel";
  c.description = "Generic notifications";
  c.importance = 4;
  c.show_badge = true;
  c.lockscreen_visibility = 1;
  c.can_bypass_dnd = false;
  c.enable_lights = false;
  c.enable_vibration = false;
  return c;
}

platform::Notification ReminderScheduler::NotificationOf(const ReminderStore::Reminder& r,
                                                         const DateTime& now) {
  platform::Notification n{r.title, r.text, "s1", "l1", kChannelId};
  const DateTime due(r.due, DateTimeKind::Utc);
  // Strictly more than kLateAfter: a reminder due at 12:00:00 is unmarked when posted at 12:01:00
  // and marked at 12:01:01.
  if ((now - due).total_seconds() > kLateAfter) {
    const DateTime local = due.to_local_time();
    char line[64];
    std::snprintf(line, sizeof line, "(late: was due at %02d:%02d on %04d-%02d-%02d)", local.hour(),
                  local.minute(), local.year(), local.month(), local.day());
    // The line break is added only after existing text, so a reminder without text doesn't begin
    // with an empty line.
    n.text += n.text.empty() ? line : std::string("\n") + line;
  }
  return n;
}

// True means the reminder is in the store; trouble with the timer is only logged, since polling
// can still fire it.
bool ReminderScheduler::Schedule(const DateTime& when, const std::string& title,
                                 const std::string& text) {
  // The store holds bare ticks without a kind, so they must all be UTC to compare with utc_now
  // later.
  const DateTime utc = when.kind() == DateTimeKind::Utc ? when : when.to_universal_time();
  ReminderStore::Reminder r{ReminderStore::new_id(), title, text, utc.ticks(),
                            DateTime::utc_now().ticks()};
  ReminderStore store(ReminderStore::default_path());
  std::string why;
  // Saving comes before the timer starts because the timer's process gets only the id and looks
  // the rest up in the store.
  if (!store.add(r, &why)) {
    engine::Log::error("reminders: " + quoted(title) + " could not be kept: " + why);
    return false;
  }
  engine::Log::info("reminders: " + quoted(title) + " (" + r.id + ") set for " + utc.iso_string());
  platform::UserTimers& timers = platform::UserTimers::current();
  if (Program.empty() || !timers.available()) {
    engine::Log::info(
        "reminders: no user timers here; it fires while the app runs, or at its "
        "next start");
  } else if (utc > DateTime::utc_now()) {
    // The timer runs from the user manager's folder: the data folder as an absolute path.
    std::error_code ec;
    std::string data = std::filesystem::absolute(engine::Application::persistent_data_path(), ec);
    if (ec) data = engine::Application::persistent_data_path();
    // The id in the unit name keeps timers of different reminders apart.
    platform::UserTimer timer{
        "qorvane-reminder-" + r.id, utc, {Program, "--fire-reminder", r.id, "--data-dir", data}};
    if (timers.start(timer, &why))
      engine::Log::info("reminders: handed to the user's timers as " + timer.unit);
    else
      engine::Log::warning("reminders: the user's timers did not take it (" + why +
                           "); it fires while the app runs, or at its next start");
  }
  return true;
}

int ReminderScheduler::FireDue() {
  // After a failed post the once-a-second checks return here, without touching the store, until
  // the retry time has passed.
  if (engine::Time::realtime_since_startup() < retry_at) return 0;
  ReminderStore store(ReminderStore::default_path());
  const DateTime now = DateTime::utc_now();
  bool any_due = false;
  // This look takes no lock and only spares the usual check from locking; fire reads the list
  // again under the lock before anything is posted.
  for (const ReminderStore::Reminder& r : store.pending())
    any_due = any_due || r.due <= now.ticks();
  if (!any_due) return 0;
  bool failed = false;
  // Called without waiting, so a lock held by another process doesn't stall the running scene; a
  // later check tries again.
  const auto posted =
      store.fire([&](const ReminderStore::Reminder& r) { return r.due <= now.ticks(); },
                 [&](const ReminderStore::Reminder& r) {
                   // The first failure ends the attempts of this round. With A, B and C due and B
                   // failing, A is posted and removed, while B and C stay pending.
                   if (failed) return false;
                   failed = !post(r, now);
                   return !failed;
                 },
                 false);
  if (failed) retry_at = engine::Time::realtime_since_startup() + kRetryAfter;
  return static_cast<int>(posted.size());
}

int ReminderScheduler::FireOne(const std::string& id) {
  if (!ReminderStore::valid_id(id)) {
    engine::Log::error("reminders: '" + id + "' is not a reminder id");
    return 2;
  }
  ReminderStore store(ReminderStore::default_path());
  const DateTime now = DateTime::utc_now();
  bool tried = false, failed = false;
  // The due moment is ignored, as the caller names the reminder. This call waits for the lock: if
  // the other process posts the reminder meanwhile, it is gone from the list, `tried` stays false
  // and the result is 0.
  store.fire([&](const ReminderStore::Reminder& r) { return r.id == id; },
             [&](const ReminderStore::Reminder& r) {
               tried = true;
               failed = !post(r, now);
               return !failed;
             },
             true);
  if (!tried) engine::Log::info("reminders: " + id + " is not pending (it has fired)");
  return failed ? 1 : 0;
}

void ReminderScheduler::start() {
  FireDue();
  next_check_ = engine::Time::realtime_since_startup() + kCheckEvery;
}

void ReminderScheduler::update() {
  const double t = engine::Time::realtime_since_startup();
  if (t < next_check_) return;
  // Counted from now and not from the planned time, so a long frame causes one check, not several:
  // planned for 5.0 but reached at 7.3, the next is at 8.3.
  next_check_ = t + kCheckEvery;
  FireDue();
}

// Reminders already saved in the data folder are left alone.
void ReminderScheduler::Reset() {
  Program.clear();
  told().clear();
  retry_at = 0;
}

}  // namespace qv
