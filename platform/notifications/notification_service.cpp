/*
 * Swaps the service in use through a plain global pointer. Registered channels stay with the
 * service that received them, so they must be registered again after install().
 */
#include "platform/notifications/notification_service.h"

#include "platform/notifications/desktop_notification_service.h"

namespace qv::platform {
namespace {

NotificationService* installed = nullptr;

}  // namespace

NotificationService& NotificationService::current() {
  static DesktopNotificationService desktop;
  return installed ? *installed : desktop;
}

NotificationService* NotificationService::install(NotificationService* service) {
  NotificationService* before = installed;
  installed = service;
  return before;
}

}  // namespace qv::platform
