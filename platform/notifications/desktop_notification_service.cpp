/*
 * Turns one notification into a blocking Notify call over a private bus connection. post() finds
 * the bus address, connects, asks whether bodies are read as markup, builds the arguments and
 * closes the connection again. Channels live in a map that register_channel() fills and post()
 * reads only for the importance, so a channel has to be registered before the post that relies on
 * it.
 */
#include "platform/notifications/desktop_notification_service.h"

#include <gio/gio.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace qv::platform {
namespace {

constexpr const char* kName = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";

void fail(std::string* error, const std::string& why) {
  if (error) *error = why;
}

// The session bus's address: the environment's, else the user's bus socket; empty when there is
// neither (no bus is launched for us).
std::string session_bus_address() {
  // A variable that is set but empty counts as unset, so the socket is tried next.
  if (const char* a = std::getenv("DBUS_SESSION_BUS_ADDRESS"); a && *a) return a;
  if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run) {
    const std::string socket = std::string(run) + "/bus";
    std::error_code ec;
    // The error_code overload makes a missing or unreadable path answer false instead of throwing.
    if (std::filesystem::is_socket(socket, ec)) return "unix:path=" + socket;
  }
  return {};
}

}  // namespace

void DesktopNotificationService::register_channel(const NotificationChannel& channel) {
  channels_[channel.id] = channel;
}

int DesktopNotificationService::urgency_of(int importance) {
  // Values outside the scale fall to the nearest end: 0 gives 0 and 9 gives 2, while 3 and 4 both
  // give 1.
  if (importance <= 2) return 0;
  return importance >= 5 ? 2 : 1;
}

bool DesktopNotificationService::post(const Notification& notification, std::string* error) {
  const std::string address = session_bus_address();
  if (address.empty()) {
    fail(error, "no session bus (DBUS_SESSION_BUS_ADDRESS is not set)");
    return false;
  }
  // Has to be null whenever it is passed to GLib; a successful connect leaves it so, which lets
  // the Notify call reuse it.
  GError* e = nullptr;
  GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
      address.c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &e);
  if (!bus) {
    fail(error, std::string("cannot reach the session bus: ") + e->message);
    g_error_free(e);
    return false;
  }
  // A service that reads markup in bodies would take "<" or "&" in a text as markup: escaped.
  std::string body = notification.text;
  // Passes no error pointer: if this question fails, the text goes out unescaped and the post
  // still goes ahead.
  if (GVariant* caps = g_dbus_connection_call_sync(
          bus, kName, kPath, kName, "GetCapabilities", nullptr, G_VARIANT_TYPE("(as)"),
          G_DBUS_CALL_FLAGS_NONE, options_.timeout_ms, nullptr, nullptr)) {
    GVariantIter* it = nullptr;
    g_variant_get(caps, "(as)", &it);
    // "&s" borrows each string from caps, so caps is released only after the loop.
    const gchar* cap = nullptr;
    bool markup = false;
    while (g_variant_iter_next(it, "&s", &cap))
      markup = markup || std::string_view(cap) == "body-markup";
    g_variant_iter_free(it);
    g_variant_unref(caps);
    if (markup) {
      gchar* escaped = g_markup_escape_text(body.c_str(), -1);
      body = escaped;
      g_free(escaped);
    }
  }
  auto it = channels_.find(notification.channel_id);
  // An unregistered channel counts as importance 3, which becomes urgency 1.
  const int importance = it != channels_.end() ? it->second.importance : 3;

  GVariantBuilder actions;
  g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
  GVariantBuilder hints;
  g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
  g_variant_builder_add(&hints, "{sv}", "urgency",
                        g_variant_new_byte(static_cast<guchar>(urgency_of(importance))));
  // 0 replaces no earlier notification and -1 leaves the display time to the service.
  // g_variant_new consumes both builders, and the call takes over the floating args, so none of
  // them is freed here.
  GVariant* args =
      g_variant_new("(susssasa{sv}i)", options_.app_name.c_str(), 0u, options_.app_icon.c_str(),
                    notification.title.c_str(), body.c_str(), &actions, &hints, -1);
  GVariant* reply =
      g_dbus_connection_call_sync(bus, kName, kPath, kName, "Notify", args, G_VARIANT_TYPE("(u)"),
                                  G_DBUS_CALL_FLAGS_NONE, options_.timeout_ms, nullptr, &e);
  bool posted = reply != nullptr;
  if (reply) {
    g_variant_unref(reply);
  } else {
    const bool absent = g_error_matches(e, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) ||
                        g_error_matches(e, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER);
    fail(error, absent ? std::string("no notification service on the session bus (") + kName + ")"
                       : std::string("the notification service refused: ") + e->message);
    g_error_free(e);
  }
  g_dbus_connection_close_sync(bus, nullptr, nullptr);
  g_object_unref(bus);
  return posted;
}

}  // namespace qv::platform
