// The GeoClue service against the mock GeoClue (tests/platform/geoclue2_template.py) on a private
// bus. CTest runs this program through tests/support/with_mock_geoclue once for each suite, each
// against its own bus and mock (QV_MOCK_GEOCLUE: "on" at 24.7136, 46.6753, for GeoClueMockOn, and
// for GeoClueGone and GeoClueBusGone, which stop the mock and the bus; "off", switched off by the
// user; "none", no GeoClue on the bus); a suite skips under any other, so that nothing here ever
// talks to the machine's real system bus.
#include <gio/gio.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/location/geoclue_location_service.h"
#include "tests/platform/location_polling.h"

namespace qv::platform {
namespace {

using ::testing::HasSubstr;

constexpr char kService[] = "org.freedesktop.GeoClue2";
constexpr char kManager[] = "/org/freedesktop/GeoClue2/Manager";
constexpr char kManagerInterface[] = "org.freedesktop.GeoClue2.Manager";

// A connection of the test's own to the mock's bus: it changes the mock and watches who joins.
class MockBusTest : public ::testing::Test {
 protected:
  explicit MockBusTest(const char* mode) : mode_(mode) {}

  void SetUp() override {
    const char* mode = getenv("QV_MOCK_GEOCLUE");
    if (!mode || mode_ != mode) {
      GTEST_SKIP() << "runs under tests/support/with_mock_geoclue with QV_MOCK_GEOCLUE=" << mode_;
    }
    GError* error = nullptr;
    bus_ = g_dbus_connection_new_for_address_sync(
        getenv("DBUS_SYSTEM_BUS_ADDRESS"),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    ASSERT_TRUE(bus_) << error->message;
    joined_subscription_ = g_dbus_connection_signal_subscribe(
        bus_, "org.freedesktop.DBus", "org.freedesktop.DBus", "NameOwnerChanged",
        "/org/freedesktop/DBus", nullptr, G_DBUS_SIGNAL_FLAGS_NONE, on_name_owner_changed, this,
        nullptr);
    // A round trip, so that the bus has the subscription before the test goes on.
    g_variant_unref(call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                         "GetId", nullptr));
  }

  void TearDown() override {
    if (!bus_) return;
    g_dbus_connection_signal_unsubscribe(bus_, joined_subscription_);
    g_object_unref(bus_);
  }

  // A call that must succeed; the reply (owned by the caller).
  GVariant* call(const char* destination, const char* path, const char* interface,
                 const char* method, GVariant* args) {
    GError* error = nullptr;
    GVariant* reply =
        g_dbus_connection_call_sync(bus_, destination, path, interface, method, args, nullptr,
                                    G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error);
    EXPECT_TRUE(reply) << method << ": " << error->message;
    if (!reply) g_error_free(error);
    return reply ? reply : g_variant_ref_sink(g_variant_new("()"));
  }

  void set_available_accuracy_level(unsigned level) {
    g_variant_unref(call(kService, kManager, "org.freedesktop.DBus.Properties", "Set",
                         g_variant_new("(ssv)", kManagerInterface, "AvailableAccuracyLevel",
                                       g_variant_new_uint32(level))));
  }

  bool geoclue_in_use() {
    GVariant* reply = call(kService, kManager, "org.freedesktop.DBus.Properties", "Get",
                           g_variant_new("(ss)", kManagerInterface, "InUse"));
    GVariant* value = nullptr;
    g_variant_get(reply, "(v)", &value);
    bool in_use = g_variant_get_boolean(value);
    g_variant_unref(value);
    g_variant_unref(reply);
    return in_use;
  }

  // Connections that joined the bus since SetUp (their signals arrive as the service polls).
  std::vector<std::string> joined;

 private:
  static void on_name_owner_changed(GDBusConnection*, const char*, const char*, const char*,
                                    const char*, GVariant* parameters, gpointer data) {
    const char *name, *old_owner, *new_owner;
    g_variant_get(parameters, "(&s&s&s)", &name, &old_owner, &new_owner);
    if (name[0] == ':' && old_owner[0] == '\0') {
      static_cast<MockBusTest*>(data)->joined.emplace_back(name);
    }
  }

  std::string mode_;
  GDBusConnection* bus_ = nullptr;
  unsigned joined_subscription_ = 0;
};

bool initializing(const GeoClueLocationService& geoclue) {
  return geoclue.status() == LocationStatus::Initializing;
}

// ---- GeoClue at 24.7136, 46.6753 ------------------------------------------------------------

class GeoClueMockOn : public MockBusTest {
 protected:
  GeoClueMockOn() : MockBusTest("on") {}

  void run(GeoClueLocationService& geoclue) {
    geoclue.start();
    EXPECT_EQ(geoclue.status(), LocationStatus::Initializing);
    int polls = poll_until(geoclue, [&] { return !initializing(geoclue); });
    ASSERT_GE(polls, 0) << "no answer from the mock GeoClue";
    RecordProperty("polls_to_the_first_fix", polls);
    ASSERT_EQ(geoclue.status(), LocationStatus::Running);
  }

  WarningCapture warnings;
};

TEST_F(GeoClueMockOn, StartRunsWithTheFixGeoClueGives) {
  GeoClueLocationService geoclue;
  EXPECT_EQ(geoclue.status(), LocationStatus::Stopped);
  EXPECT_FALSE(geoclue.last_fix());
  run(geoclue);
  ASSERT_TRUE(geoclue.last_fix());
  EXPECT_DOUBLE_EQ(geoclue.last_fix()->latitude, 24.7136);
  EXPECT_DOUBLE_EQ(geoclue.last_fix()->longitude, 46.6753);
  EXPECT_DOUBLE_EQ(geoclue.last_fix()->accuracy_m, 25);
  EXPECT_TRUE(geoclue.enabled_by_user());
  geoclue.start();  // running: stays so
  EXPECT_EQ(geoclue.status(), LocationStatus::Running);
  EXPECT_TRUE(warnings.lines.empty());
}

TEST_F(GeoClueMockOn, NothingReachesTheBusBeforeItIsStartedOrAsked) {
  GeoClueLocationService geoclue;
  poll_until(
      geoclue, [] { return false; }, 20);
  EXPECT_TRUE(joined.empty());
  EXPECT_TRUE(geoclue.enabled_by_user());
  EXPECT_GE(poll_until(geoclue, [&] { return !joined.empty(); }), 0);
  EXPECT_EQ(joined.size(), 1u);
  EXPECT_EQ(geoclue.status(), LocationStatus::Stopped);
}

TEST_F(GeoClueMockOn, LaterFixesReplaceTheFirst) {
  GeoClueLocationService geoclue;
  run(geoclue);
  g_variant_unref(call(kService, kManager, "org.freedesktop.DBus.Mock", "SetLocation",
                       g_variant_new("(ddd)", 21.4225, 39.8262, 10.0)));
  EXPECT_GE(poll_until(geoclue, [&] { return geoclue.last_fix()->latitude == 21.4225; }), 0);
  EXPECT_DOUBLE_EQ(geoclue.last_fix()->longitude, 39.8262);
  EXPECT_DOUBLE_EQ(geoclue.last_fix()->accuracy_m, 10);
  EXPECT_EQ(geoclue.status(), LocationStatus::Running);
  g_variant_unref(call(kService, kManager, "org.freedesktop.DBus.Mock", "SetLocation",
                       g_variant_new("(ddd)", 24.7136, 46.6753, 25.0)));
}

TEST_F(GeoClueMockOn, StopLetsGeoClueGoAndStartRunsAgain) {
  GeoClueLocationService geoclue;
  run(geoclue);
  EXPECT_TRUE(geoclue_in_use());
  geoclue.stop();
  EXPECT_EQ(geoclue.status(), LocationStatus::Stopped);
  EXPECT_TRUE(geoclue.last_fix());  // the last fix is kept
  EXPECT_GE(poll_until(geoclue, [&] { return !geoclue_in_use(); }), 0);
  run(geoclue);
  EXPECT_DOUBLE_EQ(geoclue.last_fix()->latitude, 24.7136);
  EXPECT_TRUE(warnings.lines.empty());
}

TEST_F(GeoClueMockOn, TheUsersSwitchIsFollowedWhileWatched) {
  GeoClueLocationService geoclue;
  EXPECT_TRUE(geoclue.enabled_by_user());
  poll_until(geoclue, [&] { return joined.size() == 1; });
  set_available_accuracy_level(0);
  EXPECT_GE(poll_until(geoclue, [&] { return !geoclue.enabled_by_user(); }), 0);
  set_available_accuracy_level(8);
  EXPECT_GE(poll_until(geoclue, [&] { return geoclue.enabled_by_user(); }), 0);
}

// Gone while its calls are in flight: the answers must find nothing to touch (the address
// sanitizer build catches a service used after it was freed).
TEST_F(GeoClueMockOn, AnswersAfterTheServiceIsGoneAreDropped) {
  for (int polls = 0; polls < 6; ++polls) {
    auto geoclue = std::make_unique<GeoClueLocationService>();
    geoclue->start();
    for (int i = 0; i < polls; ++i) {
      g_usleep(2000);
      geoclue->poll();
    }
    geoclue.reset();
    GeoClueLocationService other;  // polls the same main context
    poll_until(
        other, [] { return false; }, 10);
  }
  EXPECT_TRUE(warnings.lines.empty());
}

TEST_F(GeoClueMockOn, AServiceGoneWhileRunningLetsGeoClueGo) {
  auto geoclue = std::make_unique<GeoClueLocationService>();
  run(*geoclue);
  EXPECT_TRUE(geoclue_in_use());
  geoclue.reset();
  GeoClueLocationService other;
  EXPECT_GE(poll_until(other, [&] { return !geoclue_in_use(); }), 0);
}

// ---- GeoClue or the whole bus goes away while it runs ---------------------------------------

// Each runs on a bus of its own: the process it stops was started by the runner for this run.
class GeoClueGone : public GeoClueMockOn {
 protected:
  void stop_the_process_of(const char* name) {
    GVariant* reply = call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                           "GetConnectionUnixProcessID", g_variant_new("(s)", name));
    guint32 pid = 0;
    g_variant_get(reply, "(u)", &pid);
    g_variant_unref(reply);
    ASSERT_GT(pid, 0u);
    ASSERT_EQ(kill(static_cast<pid_t>(pid), SIGTERM), 0);
  }

  // Running until `name` is stopped, then Failed; the next start fails too. One line each.
  void lose(const char* name, const char* next_failure) {
    GeoClueLocationService geoclue;
    run(geoclue);
    stop_the_process_of(name);
    EXPECT_GE(poll_until(geoclue, [&] { return geoclue.status() != LocationStatus::Running; }), 0);
    EXPECT_EQ(geoclue.status(), LocationStatus::Failed);
    EXPECT_DOUBLE_EQ(geoclue.last_fix()->latitude, 24.7136);  // the last real fix stays
    geoclue.start();
    EXPECT_GE(poll_until(geoclue, [&] { return !initializing(geoclue); }), 0);
    EXPECT_EQ(geoclue.status(), LocationStatus::Failed);
    ASSERT_EQ(warnings.lines.size(), 2u);
    // A bus that ends shows first as GeoClue leaving it, then as the connection closing.
    EXPECT_THAT(warnings.lines[0],
                ::testing::AnyOf(HasSubstr("GeoClue left the bus"), HasSubstr("went away")));
    EXPECT_THAT(warnings.lines[1], HasSubstr(next_failure));
  }
};
class GeoClueBusGone : public GeoClueGone {};

// A client of a GeoClue that ended would wait for locations for ever.
TEST_F(GeoClueGone, GeoClueThatEndsFailsTheService) {
  lose(kService, "GeoClue gave no client");
}

// GLib's shared system bus connection would end the whole process here.
TEST_F(GeoClueBusGone, ABusThatGoesAwayFailsTheService) {
  lose("org.freedesktop.DBus", "no system bus");
}

// ---- switched off by the user ---------------------------------------------------------------

class GeoClueMockOff : public MockBusTest {
 protected:
  GeoClueMockOff() : MockBusTest("off") {}
};

TEST_F(GeoClueMockOff, SwitchedOffIsSeenAndStartFails) {
  WarningCapture warnings;
  GeoClueLocationService geoclue;
  EXPECT_TRUE(geoclue.enabled_by_user());  // not known yet
  EXPECT_GE(poll_until(geoclue, [&] { return !geoclue.enabled_by_user(); }), 0);
  geoclue.start();
  EXPECT_GE(poll_until(geoclue, [&] { return !initializing(geoclue); }), 0);
  EXPECT_EQ(geoclue.status(), LocationStatus::Failed);
  EXPECT_FALSE(geoclue.last_fix());
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_THAT(warnings.lines[0], HasSubstr("GeoClue did not start"));
}

// ---- no GeoClue on the bus ------------------------------------------------------------------

class GeoClueMockNone : public MockBusTest {
 protected:
  GeoClueMockNone() : MockBusTest("none") {}
};

TEST_F(GeoClueMockNone, StartFailsWithOneWarningAndNoFix) {
  WarningCapture warnings;
  GeoClueLocationService geoclue;
  geoclue.start();
  EXPECT_GE(poll_until(geoclue, [&] { return !initializing(geoclue); }), 0);
  EXPECT_EQ(geoclue.status(), LocationStatus::Failed);
  EXPECT_FALSE(geoclue.last_fix());
  EXPECT_TRUE(geoclue.enabled_by_user());
  poll_until(
      geoclue, [] { return false; }, 10);
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_THAT(warnings.lines[0], HasSubstr("GeoClue"));
}

}  // namespace
}  // namespace qv::platform
