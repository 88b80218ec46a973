// The desktop notification service against python3-dbusmock's notification daemon on a private
// session bus (tests/support/with_mock_notifications starts both around each run): what the
// service receives for a post, and what a post says without a service or without a bus.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/notifications/desktop_notification_service.h"

namespace qv::platform {
namespace {

// The mock's record of the Notify calls it answered: the arguments of each.
struct NotifyCall {
  std::string app, icon, summary, body;
  int urgency = -1;
};

std::vector<NotifyCall> notify_calls() {
  std::vector<NotifyCall> calls;
  GError* e = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &e);
  if (!bus) {
    ADD_FAILURE() << e->message;
    g_error_free(e);
    return calls;
  }
  GVariant* reply = g_dbus_connection_call_sync(
      bus, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
      "org.freedesktop.DBus.Mock", "GetMethodCalls", g_variant_new("(s)", "Notify"),
      G_VARIANT_TYPE("(a(tav))"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &e);
  if (!reply) {
    ADD_FAILURE() << e->message;
    g_error_free(e);
    g_object_unref(bus);
    return calls;
  }
  GVariantIter* it = nullptr;
  g_variant_get(reply, "(a(tav))", &it);
  guint64 when = 0;
  GVariantIter* args = nullptr;
  while (g_variant_iter_next(it, "(tav)", &when, &args)) {
    std::vector<GVariant*> a;
    GVariant* v = nullptr;
    while (g_variant_iter_next(args, "v", &v))
      a.push_back(v);
    if (a.size() == 8) {
      NotifyCall c;
      c.app = g_variant_get_string(a[0], nullptr);
      c.icon = g_variant_get_string(a[2], nullptr);
      c.summary = g_variant_get_string(a[3], nullptr);
      c.body = g_variant_get_string(a[4], nullptr);
      guchar u = 0;
      if (g_variant_lookup(a[6], "urgency", "y", &u)) c.urgency = u;
      calls.push_back(c);
    }
    for (GVariant* x : a)
      g_variant_unref(x);
    g_variant_iter_free(args);
  }
  g_variant_iter_free(it);
  g_variant_unref(reply);
  g_object_unref(bus);
  return calls;
}

TEST(NotificationMockOn, APostReachesTheServiceOnceWithItsTextsAndTheChannelsUrgency) {
  ASSERT_STREQ(std::getenv("QV_MOCK_NOTIFICATIONS"), "on") << "run through with_mock_notifications";
  DesktopNotificationService desktop;
  NotificationChannel channel;
  channel.id = "channel_id";
  channel.importance = 4;
  desktop.register_channel(channel);
  NotificationChannel quiet;
  quiet.id = "quiet";
  quiet.importance = 2;
  desktop.register_channel(quiet);
  std::string why;
  ASSERT_TRUE(desktop.post({"Full Moon", "Look up\nat 21:00", "s1", "l1", "channel_id"}, &why))
      << why;
  ASSERT_TRUE(desktop.post({"Quiet", "Moon & Venus <close>", "s1", "l1", "quiet"}, &why)) << why;

  std::vector<NotifyCall> calls = notify_calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].app, "Qorvane");
  EXPECT_EQ(calls[0].icon, "qorvane");
  EXPECT_EQ(calls[0].summary, "Full Moon");
  EXPECT_EQ(calls[0].body, "Look up\nat 21:00");
  EXPECT_EQ(calls[0].urgency, 1);  // high: a normal desktop notification
  EXPECT_EQ(calls[1].summary, "Quiet");
  EXPECT_EQ(calls[1].body, "Moon &amp; Venus &lt;close&gt;");  // the mock reads markup
  EXPECT_EQ(calls[1].urgency, 0);
}

TEST(NotificationMockNone, WithoutAServiceOrABusAPostFailsAndSaysWhy) {
  ASSERT_STREQ(std::getenv("QV_MOCK_NOTIFICATIONS"), "none")
      << "run through with_mock_notifications --no-service";
  DesktopNotificationService desktop;
  std::string why;
  EXPECT_FALSE(desktop.post({"Full Moon", "Look up", "s1", "l1", "channel_id"}, &why));
  EXPECT_EQ(why, "no notification service on the session bus (org.freedesktop.Notifications)");

  // No bus named and none in the (empty) runtime folder: nothing is launched for us.
  const std::string address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  EXPECT_FALSE(desktop.post({"Full Moon", "Look up", "s1", "l1", "channel_id"}, &why));
  EXPECT_EQ(why, "no session bus (DBUS_SESSION_BUS_ADDRESS is not set)");
  ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
}

}  // namespace
}  // namespace qv::platform
