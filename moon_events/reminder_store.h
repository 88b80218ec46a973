// ReminderStore: the reminders the user has set and that have not fired yet, kept in the data
// folder ("Reminders.sdat") so that none is lost when the app closes, and shared with the program
// the user's timers start.
//
// What it does: add() keeps a reminder; fire() picks the pending reminders a caller says are due,
// hands each to the caller's `post` and forgets those posted, all under one lock (a lock file
// beside the store, held across the read, the posts and the save), so that of two processes
// firing at once only one posts a reminder and it is posted once. Every save replaces the file
// through AtomicFile: a crash leaves the old list or the new one. Lines the store cannot read are
// kept as they are and written back, with one log line; a file that is there but cannot be read
// is never replaced (add() fails then). A reminder whose post fails stays pending.
// What it does not do: decide when a reminder is due, post notifications, or threads (the lock is
// between processes; one store object is used from one thread).
//
// File: the line "qorvane reminders 1", then one reminder a line: id, due and created moments (UTC
// date-time ticks), title and text, separated by tabs; '\\', tab and line breaks in the texts
// written as \\, \t, \n and \r.
//
//   ReminderStore store(ReminderStore::default_path());
//   store.add({ReminderStore::new_id(), "Full Moon", "Look up", due_utc_ticks, now_ticks}, &why);
//   store.fire([&](const Reminder& r) { return r.due <= now; },
//              [&](const Reminder& r) { return service.post(..., &why); }, true);
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qv {

class ReminderStore {
 public:
  static constexpr const char* kFileName = "Reminders.sdat";

  struct Reminder {
    // Lower-case hexadecimal digits only.
    std::string id;
    std::string title;
    std::string text;
    // UTC date-time ticks.
    int64_t due = 0;
    int64_t created = 0;
  };

  explicit ReminderStore(std::string path);

  // The pending reminders, in the order they were added; empty when the file cannot be read.
  std::vector<Reminder> pending() const;
  // Keeps `reminder`; false, with `error` saying why, when it could not be saved.
  bool add(const Reminder& reminder, std::string* error);
  // Under the lock: each pending reminder `due` picks is handed to `post`; those `post` returns
  // true for are removed and the file saved before the lock is let go. Returns those posted.
  // With `wait` false a lock held by another process makes it do nothing (try again later).
  std::vector<Reminder> fire(const std::function<bool(const Reminder&)>& due,
                             const std::function<bool(const Reminder&)>& post, bool wait);

  const std::string& path() const { return path_; }

  // A new id: 16 hexadecimal digits from the system's random source.
  static std::string new_id();
  static bool valid_id(const std::string& id);
  // "Reminders.sdat" in Application's data folder.
  static std::string default_path();

 private:
  struct Contents {
    bool readable = true;
    std::vector<Reminder> reminders;
    std::vector<std::string> unread;  // lines kept as they are
    std::string error;
  };
  Contents read() const;
  bool write(const Contents& contents, std::string* error) const;

  std::string path_;
};

}  // namespace qv
