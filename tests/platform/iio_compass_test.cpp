// iio-sensor-proxy's compass against a mock proxy on a private bus (with_mock_sensor_proxy): each
// suite runs under the mode it is named for, and skips when it finds no mock (never the real bus).
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/compass/iio_sensor_heading.h"

namespace qv::platform {
namespace {

constexpr const char* kPath = "/net/hadess/SensorProxy/Compass";

bool under_mock(const char* mode) {
  const char* m = std::getenv("QV_MOCK_SENSOR_PROXY");
  return m && std::string(m) == mode;
}

// A call to the mock's own interface; the reply, or none.
GVariant* mock_call(const char* method, GVariant* args) {
  GDBusConnection* c = g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, nullptr);
  if (!c) return nullptr;
  GVariant* r = g_dbus_connection_call_sync(c, "net.hadess.SensorProxy", kPath,
                                            "org.freedesktop.DBus.Mock", method, args, nullptr,
                                            G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
  g_object_unref(c);
  return r;
}

// The compass methods the mock was called with, in order.
std::vector<std::string> compass_calls() {
  std::vector<std::string> out;
  GVariant* r = mock_call("GetCalls", nullptr);
  if (!r) return out;
  GVariant* calls = g_variant_get_child_value(r, 0);
  for (gsize i = 0; i < g_variant_n_children(calls); ++i) {
    GVariant* call = g_variant_get_child_value(calls, i);
    GVariant* name = g_variant_get_child_value(call, 1);
    std::string method = g_variant_get_string(name, nullptr);
    if (method == "ClaimCompass" || method == "ReleaseCompass") out.push_back(method);
    g_variant_unref(name);
    g_variant_unref(call);
  }
  g_variant_unref(calls);
  g_variant_unref(r);
  return out;
}

// Waits (at most 2 s) until the compass reads `want`.
bool reads(const IioSensorHeading& compass, double want) {
  for (int i = 0; i < 200; ++i) {
    if (std::abs(compass.heading_deg() - want) < 1e-9) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// Run with --heading 42.
TEST(IioCompassOn, ReadsClaimsFollowsAndReleasesTheCompass) {
  if (!under_mock("on")) GTEST_SKIP() << "needs with_mock_sensor_proxy";
  {
    std::unique_ptr<IioSensorHeading> compass = IioSensorHeading::open();
    ASSERT_NE(compass, nullptr);
    EXPECT_DOUBLE_EQ(compass->heading_deg(), 42);
    EXPECT_EQ(compass->accuracy_level(), 3);
    EXPECT_FALSE(compass->running());
    compass->start();
    EXPECT_TRUE(compass->running());
    struct Case {
      double sent, read;
    };
    // Reduced into [0, 360); the proxy's −1 ("not known") leaves the last heading.
    for (const Case& c : {Case{90, 90}, Case{370.5, 10.5}, Case{-1, 10.5}, Case{359.75, 359.75}}) {
      GVariant* r = mock_call("SetHeading", g_variant_new("(d)", c.sent));
      ASSERT_NE(r, nullptr);
      g_variant_unref(r);
      if (c.sent < 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      EXPECT_TRUE(reads(*compass, c.read)) << c.sent << " read " << compass->heading_deg();
    }
    compass->stop();
    EXPECT_FALSE(compass->running());
    compass->start();
  }  // gone while claimed: released
  std::vector<std::string> calls;
  for (int i = 0; i < 200 && calls.size() < 4; ++i) {
    calls = compass_calls();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"ClaimCompass", "ReleaseCompass", "ClaimCompass",
                                             "ReleaseCompass"}));
}

TEST(IioCompassNone, NoProxyOnTheBusIsNoCompass) {
  if (!under_mock("none")) GTEST_SKIP() << "needs with_mock_sensor_proxy --no-service";
  EXPECT_EQ(IioSensorHeading::open(), nullptr);
}

TEST(IioCompassAbsent, AProxyWithoutACompassIsNoCompass) {
  if (!under_mock("no-compass")) GTEST_SKIP() << "needs with_mock_sensor_proxy --no-compass";
  EXPECT_EQ(IioSensorHeading::open(), nullptr);
}

// A heading not known yet reads 0 at accuracy 0 until the first one comes.
TEST(IioCompassUnknown, AnUnknownHeadingHasNoAccuracyUntilOneComes) {
  if (!under_mock("on")) GTEST_SKIP() << "needs with_mock_sensor_proxy";
  std::unique_ptr<IioSensorHeading> compass = IioSensorHeading::open();
  ASSERT_NE(compass, nullptr);
  EXPECT_EQ(compass->accuracy_level(), 0);
  EXPECT_EQ(compass->heading_deg(), 0);
  compass->start();
  GVariant* r = mock_call("SetHeading", g_variant_new("(d)", 135.0));
  ASSERT_NE(r, nullptr);
  g_variant_unref(r);
  EXPECT_TRUE(reads(*compass, 135));
  EXPECT_EQ(compass->accuracy_level(), 3);
}

}  // namespace
}  // namespace qv::platform
