// FakeNotificationService: a notification service for tests that records what the app registers
// and posts, and can play a machine with no notification service.
//
// What it does: keeps every channel registered and every notification posted, in order; while
// `available` is false, post() shows nothing, records nothing and fails with `error` "no
// notification service (fake)".
// What it does not do: show anything.
//
//   FakeNotificationService fake;
//   NotificationService* before = NotificationService::install(&fake);
//   ... EXPECT_EQ(fake.posted.size(), 1u);
//   NotificationService::install(before);
#pragma once

#include <string>
#include <vector>

#include "platform/notifications/notification_service.h"

namespace qv::platform {

class FakeNotificationService final : public NotificationService {
 public:
  bool available = true;
  std::vector<NotificationChannel> channels;
  std::vector<Notification> posted;

  void register_channel(const NotificationChannel& channel) override;
  bool post(const Notification& notification, std::string* error) override;
};

}  // namespace qv::platform
