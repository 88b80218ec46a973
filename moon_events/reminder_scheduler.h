// ReminderScheduler: sets the reminders of the reminder dialog and fires each one once, at its
// moment, as a notification.
//
// What it does: Schedule() keeps a reminder in the data folder's ReminderStore and hands it to the
// user's timers (UserTimers::current(), systemd's where a user manager runs), which start
// `Program --fire-reminder ID --data-dir DIR` at its moment, so that it also fires while the app
// is closed. While a scene with this component runs, every pending reminder whose moment the
// device clock has reached is posted (checked once a second of real time; at start for those
// missed while the app was closed and no timer fired them). FireOne() is what the timer's program
// does. A reminder posted more than a minute after its moment says so: a last line "(late: was
// due at HH:MM on YYYY-MM-DD)" in the device's local time. Each post registers the "channel_id"
// channel first. When no notification service takes a reminder there is one log line for it and
// it stays pending, tried again a minute later and at the next start; a reminder fires once
// however many processes try (the store's lock), and a timer whose reminder has fired does
// nothing.
// What it does not do: ask for the permission to post (the reminder dialog does), cancel or list
// reminders, or post anything not scheduled here.
//
//   ReminderScheduler::Program = "/usr/bin/qorvane";
//   ReminderScheduler::Schedule(TimeDate::UniversalDateTime, "Full Moon", "Look up");
//   object->add_component<ReminderScheduler>();        // fires them while the scene runs
//   int status = ReminderScheduler::FireOne("1f0e...");  // --fire-reminder
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/date_time.h"
#include "moon_events/reminder_store.h"
#include "platform/notifications/notification_service.h"

namespace qv {

class ReminderScheduler : public engine::Cloneable<ReminderScheduler> {
 public:
  static constexpr const char* kChannelId = "channel_id";
  // A reminder posted later than this after its moment is marked late, seconds.
  static constexpr double kLateAfter = 60;
  // How often a running scene looks for due reminders, and retries after a failed post, seconds
  // of real time.
  static constexpr double kCheckEvery = 1;
  static constexpr double kRetryAfter = 60;

  // The program the user's timers start to fire a reminder (this executable); empty: no timers.
  static inline std::string Program;

  // The channel every reminder is posted on.
  static platform::NotificationChannel Channel();
  // Keeps a reminder for the moment `when` (UTC, or local: converted through the device zone) and
  // hands it to the user's timers when they run and the moment is ahead. False, with a log line,
  // when it could not be kept.
  static bool Schedule(const engine::DateTime& when, const std::string& title,
                       const std::string& text);
  // Posts every pending reminder whose moment the device clock has reached; how many were posted.
  static int FireDue();
  // Posts reminder `id` if it is still pending, whatever its moment. 0 when posted or not pending
  // (fired already), 1 when it could not be posted (it stays pending), 2 for an id that is none
  // of ours.
  static int FireOne(const std::string& id);
  // The notification a reminder is posted as, `now` the device's UTC when it is posted.
  static platform::Notification NotificationOf(const ReminderStore::Reminder& reminder,
                                               const engine::DateTime& now);

  static void Reset();

 protected:
  void start() override;
  void update() override;

 private:
  double next_check_ = 0;
};

}  // namespace qv
