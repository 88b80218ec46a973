// DesktopNotificationService: notifications through the desktop's notification service,
// org.freedesktop.Notifications on the session bus, called with GDBus.
//
// What it does: post() connects to the session bus (DBUS_SESSION_BUS_ADDRESS, else the user's
// $XDG_RUNTIME_DIR/bus; it never launches a bus), calls Notify with the app's name and icon, the
// title as the summary and the text as the body, and waits for the answer (at most
// options.timeout_ms). The channel's importance becomes the urgency hint (min and low: low;
// default and high: normal; urgent: critical); the rest of a channel has no desktop equivalent.
// Where the service reads markup in bodies (its "body-markup" capability) the text is escaped, so
// it shows as typed.
// A phone's icon names (small and large icon) name drawables of the app and are not used: the
// desktop shows options.app_icon. No bus, no service on it, or a refused call fails with the
// reason; each post uses a connection of its own, closed after, so a bus that went away or came
// up since is seen at the next post.
// What it does not do: actions, replacing or closing a notification, or threads (it blocks the
// caller for the one call).
//
//   DesktopNotificationService desktop;
//   desktop.register_channel({"channel_id", "Default Channel", "Generic notifications", 4});
//   std::string why;
//   if (!desktop.post({"Title", "Text", "s1", "l1", "channel_id"}, &why)) Log::warning(why);
#pragma once

#include <map>
#include <string>

#include "platform/notifications/notification_service.h"

namespace qv::platform {

struct DesktopNotificationOptions {
  std::string app_name = "Qorvane";
  // An icon name of the icon theme, or a file path; empty for none.
  std::string app_icon = "qorvane";
  // How long a post waits for the service's answer.
  int timeout_ms = 5000;
};

class DesktopNotificationService final : public NotificationService {
 public:
  DesktopNotificationService() = default;
  explicit DesktopNotificationService(DesktopNotificationOptions options)
      : options_(std::move(options)) {}

  void register_channel(const NotificationChannel& channel) override;
  bool post(const Notification& notification, std::string* error) override;

  // The urgency hint of a channel importance: 0 low, 1 normal, 2 critical.
  static int urgency_of(int importance);

 private:
  DesktopNotificationOptions options_;
  std::map<std::string, NotificationChannel, std::less<>> channels_;
};

}  // namespace qv::platform
