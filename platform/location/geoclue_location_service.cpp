#include "platform/location/geoclue_location_service.h"

#include <geoclue.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/log.h"

namespace qv::platform {
namespace {

constexpr char kService[] = "org.freedesktop.GeoClue2";
constexpr char kManagerPath[] = "/org/freedesktop/GeoClue2/Manager";
constexpr char kClientInterface[] = "org.freedesktop.GeoClue2.Client";
constexpr char kLocationInterface[] = "org.freedesktop.GeoClue2.Location";
constexpr char kDesktopId[] = "qorvane";
// A frame takes in at most this many rounds of answers, so a source that is always ready cannot
// hold the frame loop.
constexpr int kMaxIterationsPerPoll = 256;

struct ObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
template <class T>
using Owned = std::unique_ptr<T, ObjectUnref>;

struct VariantUnref {
  void operator()(GVariant* variant) const { g_variant_unref(variant); }
};
using Variant = std::unique_ptr<GVariant, VariantUnref>;

struct ErrorFree {
  void operator()(GError* error) const { g_error_free(error); }
};
using Error = std::unique_ptr<GError, ErrorFree>;

std::string reason(const Error& error) {
  return error ? std::string(error->message) : std::string("no reason given");
}

// The fix in the properties of a GeoClue location object (the reply of GetAll); none unless the
// latitude, longitude and accuracy are there and make sense.
std::optional<LocationFix> fix_in(GVariant* get_all_reply) {
  Variant properties(g_variant_get_child_value(get_all_reply, 0));
  LocationFix fix;
  if (!g_variant_lookup(properties.get(), "Latitude", "d", &fix.latitude) ||
      !g_variant_lookup(properties.get(), "Longitude", "d", &fix.longitude) ||
      !g_variant_lookup(properties.get(), "Accuracy", "d", &fix.accuracy_m))
    return std::nullopt;
  if (!std::isfinite(fix.latitude) || std::abs(fix.latitude) > 90 ||
      !std::isfinite(fix.longitude) || std::abs(fix.longitude) > 180 ||
      !std::isfinite(fix.accuracy_m) || fix.accuracy_m < 0)
    return std::nullopt;
  return fix;
}

}  // namespace

// The connection, GeoClue's Manager and the client of the current start(), and the replies that
// move them on. Every call is asynchronous on the default main context; each carries a token
// (Pending) naming the cancellable of the work it belongs to: the connection's (bus_cancel_) or
// the current start()'s (run_cancel_). stop(), a failure and the destructor cancel that work
// first, so a reply that comes in after them is dropped without touching the session.
class GeoClueLocationService::Session {
 public:
  ~Session();

  void start();
  void stop();
  bool enabled();

  LocationStatus status = LocationStatus::Stopped;
  std::optional<LocationFix> fix;

 private:
  enum class Bus { Untried, Connecting, Ready, Broken };

  struct Pending {
    Session* session;
    Owned<GCancellable> cancel;
    unsigned serial;
  };
  gpointer pending(GCancellable* cancel, unsigned serial = 0);
  // The session a reply belongs to, or nullptr when its work was cancelled; frees the token.
  static Session* arrived(gpointer data, unsigned* serial = nullptr);

  void connect();
  void ask_for_client();
  void set_client_property(const char* name, GVariant* value);
  void read_location(const char* path, unsigned serial);
  void read_enabled();
  void fail(const std::string& why);
  void lose_bus(const std::string& why);
  void drop_client();
  void drop_bus();

  static void on_bus(GObject* source, GAsyncResult* result, gpointer data);
  static void on_manager(GObject* source, GAsyncResult* result, gpointer data);
  static void on_client_path(GObject* source, GAsyncResult* result, gpointer data);
  static void on_client(GObject* source, GAsyncResult* result, gpointer data);
  static void on_property_set(GObject* source, GAsyncResult* result, gpointer data);
  static void on_started(GObject* source, GAsyncResult* result, gpointer data);
  static void on_location(GObject* source, GAsyncResult* result, gpointer data);
  static void on_location_updated(GClueClient* client, const char* old_path, const char* new_path,
                                  gpointer data);
  static void on_manager_changed(GDBusProxy* proxy, GVariant* changed, GStrv invalidated,
                                 gpointer data);
  static void on_manager_owner(GObject* proxy, GParamSpec* owner, gpointer data);
  static void on_closed(GDBusConnection* bus, gboolean peer_vanished, GError* error, gpointer data);
  static void close_flushed(GObject* source, GAsyncResult* result, gpointer data);

  bool enabled_ = true;  // until the Manager says otherwise
  Bus bus_state_ = Bus::Untried;
  Owned<GCancellable> bus_cancel_;
  Owned<GDBusConnection> bus_;
  Owned<GClueManager> manager_;
  Owned<GCancellable> run_cancel_;
  std::string client_path_;
  Owned<GClueClient> client_;
  unsigned updates_ = 0;  // LocationUpdated signals since start()
};

GeoClueLocationService::Session::~Session() {
  drop_bus();
}

gpointer GeoClueLocationService::Session::pending(GCancellable* cancel, unsigned serial) {
  return new Pending{this, Owned<GCancellable>(G_CANCELLABLE(g_object_ref(cancel))), serial};
}

GeoClueLocationService::Session* GeoClueLocationService::Session::arrived(gpointer data,
                                                                          unsigned* serial) {
  std::unique_ptr<Pending> token(static_cast<Pending*>(data));
  if (g_cancellable_is_cancelled(token->cancel.get())) return nullptr;
  if (serial) *serial = token->serial;
  return token->session;
}

void GeoClueLocationService::Session::start() {
  if (status == LocationStatus::Initializing || status == LocationStatus::Running) return;
  status = LocationStatus::Initializing;
  updates_ = 0;
  run_cancel_.reset(g_cancellable_new());
  if (bus_state_ == Bus::Ready) {
    ask_for_client();
  } else {
    connect();  // goes on to the client once the Manager is there
  }
}

void GeoClueLocationService::Session::stop() {
  drop_client();
  status = LocationStatus::Stopped;
}

bool GeoClueLocationService::Session::enabled() {
  // A connection that failed is tried again by the next start(), not by every question.
  if (bus_state_ == Bus::Untried) connect();
  return enabled_;
}

void GeoClueLocationService::Session::connect() {
  if (bus_state_ == Bus::Connecting || bus_state_ == Bus::Ready) return;
  bus_state_ = Bus::Connecting;
  bus_cancel_.reset(g_cancellable_new());
  // A connection of our own rather than GLib's shared one: the shared one ends the process when
  // the bus goes away, and it keeps the first address it was given for the life of the process.
  GError* raw = nullptr;
  gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SYSTEM, nullptr, &raw);
  Error error(raw);
  if (!address) return lose_bus("location: no system bus (" + reason(error) + ")");
  g_dbus_connection_new_for_address(
      address,
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, bus_cancel_.get(), on_bus, pending(bus_cancel_.get()));
  g_free(address);
}

void GeoClueLocationService::Session::on_bus(GObject*, GAsyncResult* result, gpointer data) {
  GError* raw = nullptr;
  Owned<GDBusConnection> bus(g_dbus_connection_new_for_address_finish(result, &raw));
  Error error(raw);
  Session* self = arrived(data);
  if (!self) return;
  if (!bus) return self->lose_bus("location: no system bus (" + reason(error) + ")");
  self->bus_ = std::move(bus);
  g_signal_connect(self->bus_.get(), "closed", G_CALLBACK(on_closed), self);
  gclue_manager_proxy_new(self->bus_.get(), G_DBUS_PROXY_FLAGS_NONE, kService, kManagerPath,
                          self->bus_cancel_.get(), on_manager,
                          self->pending(self->bus_cancel_.get()));
}

void GeoClueLocationService::Session::on_manager(GObject*, GAsyncResult* result, gpointer data) {
  GError* raw = nullptr;
  Owned<GClueManager> manager(gclue_manager_proxy_new_finish(result, &raw));
  Error error(raw);
  Session* self = arrived(data);
  if (!self) return;
  if (!manager) {
    return self->lose_bus("location: GeoClue's manager could not be reached (" + reason(error) +
                          ")");
  }
  self->manager_ = std::move(manager);
  g_signal_connect(self->manager_.get(), "g-properties-changed", G_CALLBACK(on_manager_changed),
                   self);
  g_signal_connect(self->manager_.get(), "notify::g-name-owner", G_CALLBACK(on_manager_owner),
                   self);
  self->read_enabled();
  self->bus_state_ = Bus::Ready;
  if (self->status == LocationStatus::Initializing) self->ask_for_client();
}

void GeoClueLocationService::Session::ask_for_client() {
  gclue_manager_call_get_client(manager_.get(), run_cancel_.get(), on_client_path,
                                pending(run_cancel_.get()));
}

void GeoClueLocationService::Session::on_client_path(GObject* source, GAsyncResult* result,
                                                     gpointer data) {
  GError* raw = nullptr;
  gchar* path = nullptr;
  gclue_manager_call_get_client_finish(GCLUE_MANAGER(source), &path, result, &raw);
  Error error(raw);
  std::string client_path = path ? path : "";
  g_free(path);
  Session* self = arrived(data);
  if (!self) return;
  if (error) return self->fail("location: GeoClue gave no client (" + reason(error) + ")");
  self->client_path_ = client_path;
  gclue_client_proxy_new(self->bus_.get(), G_DBUS_PROXY_FLAGS_NONE, kService, client_path.c_str(),
                         self->run_cancel_.get(), on_client,
                         self->pending(self->run_cancel_.get()));
}

void GeoClueLocationService::Session::on_client(GObject*, GAsyncResult* result, gpointer data) {
  GError* raw = nullptr;
  Owned<GClueClient> client(gclue_client_proxy_new_finish(result, &raw));
  Error error(raw);
  Session* self = arrived(data);
  if (!self) return;
  if (!client) {
    return self->fail("location: GeoClue's client could not be reached (" + reason(error) + ")");
  }
  self->client_ = std::move(client);
  // Watched before Start, so that no location is missed.
  g_signal_connect(self->client_.get(), "location-updated", G_CALLBACK(on_location_updated), self);
  // One connection keeps the order: GeoClue has both settings before it is asked to start.
  self->set_client_property("DesktopId", g_variant_new_string(kDesktopId));
  self->set_client_property("RequestedAccuracyLevel",
                            g_variant_new_uint32(GCLUE_ACCURACY_LEVEL_EXACT));
  gclue_client_call_start(self->client_.get(), self->run_cancel_.get(), on_started,
                          self->pending(self->run_cancel_.get()));
}

void GeoClueLocationService::Session::set_client_property(const char* name, GVariant* value) {
  g_dbus_proxy_call(G_DBUS_PROXY(client_.get()), "org.freedesktop.DBus.Properties.Set",
                    g_variant_new("(ssv)", kClientInterface, name, value), G_DBUS_CALL_FLAGS_NONE,
                    -1, run_cancel_.get(), on_property_set, pending(run_cancel_.get()));
}

void GeoClueLocationService::Session::on_property_set(GObject* source, GAsyncResult* result,
                                                      gpointer data) {
  GError* raw = nullptr;
  Variant reply(g_dbus_proxy_call_finish(G_DBUS_PROXY(source), result, &raw));
  Error error(raw);
  Session* self = arrived(data);
  if (!self || reply) return;
  self->fail("location: GeoClue refused the client's settings (" + reason(error) + ")");
}

void GeoClueLocationService::Session::on_started(GObject* source, GAsyncResult* result,
                                                 gpointer data) {
  GError* raw = nullptr;
  gclue_client_call_start_finish(GCLUE_CLIENT(source), result, &raw);
  Error error(raw);
  Session* self = arrived(data);
  if (!self) return;
  if (error) return self->fail("location: GeoClue did not start (" + reason(error) + ")");
  // A client GeoClue had already started may hold a location that no signal will announce again.
  const char* path = gclue_client_get_location(self->client_.get());
  if (self->updates_ == 0 && path && std::strcmp(path, "/") != 0) self->read_location(path, 0);
}

void GeoClueLocationService::Session::on_location_updated(GClueClient*, const char*,
                                                          const char* new_path, gpointer data) {
  auto* self = static_cast<Session*>(data);
  ++self->updates_;
  self->read_location(new_path, self->updates_);
}

void GeoClueLocationService::Session::read_location(const char* path, unsigned serial) {
  g_dbus_connection_call(bus_.get(), kService, path, "org.freedesktop.DBus.Properties", "GetAll",
                         g_variant_new("(s)", kLocationInterface), G_VARIANT_TYPE("(a{sv})"),
                         G_DBUS_CALL_FLAGS_NONE, -1, run_cancel_.get(), on_location,
                         pending(run_cancel_.get(), serial));
}

void GeoClueLocationService::Session::on_location(GObject* source, GAsyncResult* result,
                                                  gpointer data) {
  GError* raw = nullptr;
  Variant reply(g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &raw));
  Error error(raw);
  unsigned serial = 0;
  Session* self = arrived(data, &serial);
  if (!self) return;
  std::optional<LocationFix> fix = reply ? fix_in(reply.get()) : std::nullopt;
  if (!fix) {
    // GeoClue drops old location objects as new ones come; a newer one is already on its way.
    if (serial < self->updates_) return;
    return self->fail(reply ? "location: GeoClue gave a location without a usable latitude and "
                              "longitude"
                            : "location: GeoClue's location could not be read (" + reason(error) +
                                  ")");
  }
  self->fix = fix;
  self->status = LocationStatus::Running;
}

void GeoClueLocationService::Session::read_enabled() {
  Variant level(
      g_dbus_proxy_get_cached_property(G_DBUS_PROXY(manager_.get()), "AvailableAccuracyLevel"));
  // Absent while GeoClue is not on the bus: what was known stays.
  if (level && g_variant_is_of_type(level.get(), G_VARIANT_TYPE_UINT32))
    enabled_ = g_variant_get_uint32(level.get()) != GCLUE_ACCURACY_LEVEL_NONE;
}

void GeoClueLocationService::Session::on_manager_changed(GDBusProxy*, GVariant*, GStrv,
                                                         gpointer data) {
  static_cast<Session*>(data)->read_enabled();
}

void GeoClueLocationService::Session::on_manager_owner(GObject* proxy, GParamSpec*, gpointer data) {
  // GeoClue that ends takes its clients with it: no more locations would come. (GeoClue that
  // appears, started by the bus for our first call, is no loss.)
  auto* self = static_cast<Session*>(data);
  gchar* owner = g_dbus_proxy_get_name_owner(G_DBUS_PROXY(proxy));
  if (!owner && !self->client_path_.empty()) self->fail("location: GeoClue left the bus");
  g_free(owner);
}

void GeoClueLocationService::Session::on_closed(GDBusConnection*, gboolean, GError*,
                                                gpointer data) {
  static_cast<Session*>(data)->lose_bus("location: the system bus went away");
}

void GeoClueLocationService::Session::fail(const std::string& why) {
  if (status == LocationStatus::Failed) return;
  engine::Log::warning(why);
  status = LocationStatus::Failed;
  drop_client();
}

void GeoClueLocationService::Session::lose_bus(const std::string& why) {
  if (status == LocationStatus::Initializing || status == LocationStatus::Running) fail(why);
  drop_bus();
  bus_state_ = Bus::Broken;
}

void GeoClueLocationService::Session::drop_client() {
  if (run_cancel_) {
    g_cancellable_cancel(run_cancel_.get());
    run_cancel_.reset();
  }
  // No replies wanted: the client is let go whatever GeoClue answers.
  if (client_) {
    g_signal_handlers_disconnect_by_data(client_.get(), this);
    gclue_client_call_stop(client_.get(), nullptr, nullptr, nullptr);
    client_.reset();
  }
  if (!client_path_.empty() && manager_) {
    gclue_manager_call_delete_client(manager_.get(), client_path_.c_str(), nullptr, nullptr,
                                     nullptr);
  }
  client_path_.clear();
}

void GeoClueLocationService::Session::drop_bus() {
  drop_client();
  if (bus_cancel_) {
    g_cancellable_cancel(bus_cancel_.get());
    bus_cancel_.reset();
  }
  if (manager_) {
    g_signal_handlers_disconnect_by_data(manager_.get(), this);
    manager_.reset();
  }
  if (bus_) {
    g_signal_handlers_disconnect_by_data(bus_.get(), this);
    // Closed once what is queued on it (a client's Stop and DeleteClient) has gone out: closing at
    // once would drop it. The flush holds the last reference until then.
    g_dbus_connection_flush(bus_.release(), nullptr, close_flushed, nullptr);
  }
}

void GeoClueLocationService::Session::close_flushed(GObject* source, GAsyncResult* result,
                                                    gpointer) {
  GDBusConnection* bus = G_DBUS_CONNECTION(source);
  g_dbus_connection_flush_finish(bus, result, nullptr);
  g_dbus_connection_close(bus, nullptr, nullptr, nullptr);
  g_object_unref(bus);
}

GeoClueLocationService::GeoClueLocationService() : session_(std::make_unique<Session>()) {}

GeoClueLocationService::~GeoClueLocationService() = default;

void GeoClueLocationService::start() {
  session_->start();
}

void GeoClueLocationService::stop() {
  session_->stop();
}

LocationStatus GeoClueLocationService::status() const {
  return session_->status;
}

bool GeoClueLocationService::enabled_by_user() const {
  return session_->enabled();
}

std::optional<LocationFix> GeoClueLocationService::last_fix() const {
  return session_->fix;
}

void GeoClueLocationService::poll() {
  for (int i = 0; i < kMaxIterationsPerPoll && g_main_context_iteration(nullptr, FALSE); ++i) {
  }
}

}  // namespace qv::platform
