/*
 * Appends to public vectors for tests to inspect; registering an id twice keeps both entries, and
 * channels are recorded even while the service is unavailable.
 */
#include "platform/notifications/fake_notification_service.h"

namespace qv::platform {

void FakeNotificationService::register_channel(const NotificationChannel& channel) {
  channels.push_back(channel);
}

bool FakeNotificationService::post(const Notification& notification, std::string* error) {
  if (!available) {
    if (error) *error = "no notification service (fake)";
    return false;
  }
  posted.push_back(notification);
  return true;
}

}  // namespace qv::platform
