/*
 * Follows the compass of the sensor proxy on the D-Bus system bus and keeps its latest heading.
 * open() yields an object only if the proxy reports a compass, and subscribes to its property
 * changes. A thread of the object's own receives them and passes each heading to take(), which
 * stores it for readers on other threads. start() and stop() just claim and release the compass;
 * the thread lives from open() to the destructor.
 */
#include "platform/compass/iio_sensor_heading.h"

#include <gio/gio.h>

#include <cmath>

namespace qv::platform {
namespace {

constexpr const char* kName = "net.hadess.SensorProxy";
constexpr const char* kPath = "/net/hadess/SensorProxy/Compass";
constexpr const char* kInterface = "net.hadess.SensorProxy.Compass";
constexpr const char* kProperties = "org.freedesktop.DBus.Properties";

// The value of `key` in an a{sv} dictionary, as a double or a bool; false when absent or of
// another type.
bool lookup_double(GVariant* dict, const char* key, double& out) {
  return g_variant_lookup(dict, key, "d", &out);
}
bool lookup_bool(GVariant* dict, const char* key, bool& out) {
  gboolean b = FALSE;
  if (!g_variant_lookup(dict, key, "b", &b)) return false;
  out = b;
  return true;
}

}  // namespace

// A null connection means that open() never filled the handles, which the destructor checks before
// it takes anything down.
struct IioSensorHeading::Bus {
  GDBusConnection* connection = nullptr;
  GMainContext* context = nullptr;
  GMainLoop* loop = nullptr;
  guint subscription = 0;

  void call(const char* method) const {
    // No reply is awaited: the proxy answers a claim with the headings themselves.
    g_dbus_connection_call(connection, kName, kPath, kInterface, method, nullptr, nullptr,
                           G_DBUS_CALL_FLAGS_NO_AUTO_START, kTimeoutMs, nullptr, nullptr, nullptr);
  }
};

IioSensorHeading::IioSensorHeading() : bus_(std::make_unique<Bus>()) {}

std::unique_ptr<IioSensorHeading> IioSensorHeading::open() {
  GError* error = nullptr;
  GDBusConnection* connection = g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, &error);
  if (!connection) {
    g_clear_error(&error);
    return nullptr;
  }
  // One call fetches both the compass flag and the current heading. The proxy is not launched if
  // it is absent; the call then fails and open() returns null.
  GVariant* reply = g_dbus_connection_call_sync(
      connection, kName, kPath, kProperties, "GetAll", g_variant_new("(s)", kInterface),
      G_VARIANT_TYPE("(a{sv})"), G_DBUS_CALL_FLAGS_NO_AUTO_START, kTimeoutMs, nullptr, &error);
  if (!reply) {
    g_clear_error(&error);
    g_object_unref(connection);
    return nullptr;
  }
  GVariant* dict = g_variant_get_child_value(reply, 0);
  bool has = false;
  // Stays -1 if the proxy gives no heading, and take() ignores negative values.
  double heading = -1;
  const bool known = lookup_bool(dict, "HasCompass", has);
  lookup_double(dict, "CompassHeading", heading);
  g_variant_unref(dict);
  g_variant_unref(reply);
  if (!known || !has) {
    g_object_unref(connection);
    return nullptr;
  }

  std::unique_ptr<IioSensorHeading> self(new IioSensorHeading());
  Bus& bus = *self->bus_;
  bus.connection = connection;
  bus.context = g_main_context_new();
  bus.loop = g_main_loop_new(bus.context, FALSE);
  // Subscribed with the loop's context as the thread default, so the changes arrive on its
  // thread.
  g_main_context_push_thread_default(bus.context);
  bus.subscription = g_dbus_connection_signal_subscribe(
      connection, kName, kProperties, "PropertiesChanged", kPath, kInterface,
      G_DBUS_SIGNAL_FLAGS_NONE,
      [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
         GVariant* parameters, gpointer user_data) {
        // The signal carries the interface name, the changed properties and the invalidated names,
        // so child 1 is the dictionary to search.
        GVariant* changed = g_variant_get_child_value(parameters, 1);
        double h = -1;
        if (lookup_double(changed, "CompassHeading", h))
          static_cast<IioSensorHeading*>(user_data)->take(h);
        g_variant_unref(changed);
      },
      self.get(), nullptr);
  g_main_context_pop_thread_default(bus.context);
  // Stored before the thread starts, so this first reading cannot overwrite a newer one.
  self->take(heading);
  // The captured Bus is on the heap and owned by the object, whose destructor joins the thread
  // before freeing it.
  self->loop_ = std::thread([&bus] {
    g_main_context_push_thread_default(bus.context);
    g_main_loop_run(bus.loop);
    g_main_context_pop_thread_default(bus.context);
  });
  return self;
}

IioSensorHeading::~IioSensorHeading() {
  if (!bus_->connection) return;
  if (running_) stop();
  g_main_loop_quit(bus_->loop);
  // Joined before the unsubscribing and the unrefs, so the loop thread cannot call take() on an
  // object being taken apart.
  if (loop_.joinable()) loop_.join();
  g_dbus_connection_signal_unsubscribe(bus_->connection, bus_->subscription);
  // Sends the release before the connection goes.
  g_dbus_connection_flush_sync(bus_->connection, nullptr, nullptr);
  g_main_loop_unref(bus_->loop);
  g_main_context_unref(bus_->context);
  g_object_unref(bus_->connection);
}

void IioSensorHeading::start() {
  if (running_) return;
  bus_->call("ClaimCompass");
  // Records that the claim was sent, not that the proxy granted it. A repeated start() sends
  // nothing.
  running_ = true;
}

void IioSensorHeading::stop() {
  if (!running_) return;
  bus_->call("ReleaseCompass");
  running_ = false;
}

void IioSensorHeading::take(double heading) {
  // A negative heading is the proxy's "not known yet".
  if (!std::isfinite(heading) || heading < 0) return;
  // Brings the heading into a single turn: 370 becomes 10 and 360 becomes 0.
  double h = std::fmod(heading, 360.0);
  heading_deg_.store(h >= 360.0 ? 0.0 : h);
  // Set after the heading, so a reader that sees the flag finds a real value.
  has_heading_.store(true);
}

}  // namespace qv::platform
