// NotificationService: where the app posts the notifications the user sees outside its window.
//
// What it does: an interface over the machine's notification service. A channel describes how the
// notifications sent on it are shown (a phone keeps channels in its settings; a desktop reads
// their importance only); post() shows one notification now, on a channel registered before. A
// DesktopNotificationService (org.freedesktop.Notifications on the session bus) is in use unless
// the app or a test has installed another one.
// What it does not do: schedule (the reminders keep their moments and post when one arrives), or
// ask for the permission to post (the permission store and the in-app question do).
//
//   NotificationService& service = NotificationService::current();
//   service.register_channel(channel);
//   std::string why;
//   if (!service.post({"Full Moon", "Look up", "s1", "l1", "channel_id"}, &why)) Log::info(why);
//   FakeNotificationService fake;
//   NotificationService* before = NotificationService::install(&fake);  // ... install(before);
#pragma once

#include <string>

namespace qv::platform {

// How the notifications of one channel are shown. Importance as on a phone: 1 min, 2 low,
// 3 default, 4 high, 5 urgent; lock-screen visibility 1 public, 0 private, -1 secret.
struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;
  bool show_badge = true;
  int lockscreen_visibility = 1;
  bool can_bypass_dnd = false;
  bool enable_lights = false;
  bool enable_vibration = false;
  std::string group;
};

struct Notification {
  std::string title;
  std::string text;
  std::string small_icon;
  std::string large_icon;
  std::string channel_id;
};

class NotificationService {
 public:
  virtual ~NotificationService() = default;

  // Registers (or updates) a channel by its id.
  virtual void register_channel(const NotificationChannel& channel) = 0;
  // Shows `notification` now. False, with `error` saying why, when no service took it (none
  // running, or it refused); nothing was shown then.
  virtual bool post(const Notification& notification, std::string* error) = 0;

  // The service in use.
  static NotificationService& current();
  // Installs `service` (not owned; nullptr restores the desktop default) and returns the one
  // installed before (nullptr when that was the default).
  static NotificationService* install(NotificationService* service);
};

}  // namespace qv::platform
