// The GeoClue service where there is no bus to reach. Against a mock GeoClue on a bus of its own,
// see geoclue_mock_test.cpp.
#include "platform/location/geoclue_location_service.h"

#include <gio/gio.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "tests/platform/location_polling.h"

namespace qv::platform {
namespace {

using ::testing::HasSubstr;

// Points the system bus at `address` for the life of the object.
class SystemBusAddress {
 public:
  explicit SystemBusAddress(const std::string& address) {
    if (const char* was = getenv("DBUS_SYSTEM_BUS_ADDRESS")) before_ = was;
    setenv("DBUS_SYSTEM_BUS_ADDRESS", address.c_str(), 1);
  }
  ~SystemBusAddress() {
    if (before_) {
      setenv("DBUS_SYSTEM_BUS_ADDRESS", before_->c_str(), 1);
    } else {
      unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
    }
  }

 private:
  std::optional<std::string> before_;
};

std::string missing_socket() {
  return "unix:path=" +
         (std::filesystem::temp_directory_path() / "qv-no-such-bus" / "socket").string();
}

class NoBus : public ::testing::TestWithParam<std::string> {};

TEST_P(NoBus, StartFailsWithOneWarningAndNoFix) {
  SystemBusAddress bus(GetParam());
  WarningCapture warnings;
  GeoClueLocationService geoclue;
  geoclue.start();
  EXPECT_GE(poll_until(geoclue, [&] { return geoclue.status() != LocationStatus::Initializing; }),
            0);
  EXPECT_EQ(geoclue.status(), LocationStatus::Failed);
  EXPECT_FALSE(geoclue.last_fix());
  EXPECT_TRUE(geoclue.enabled_by_user());  // not known, so not switched off
  poll_until(
      geoclue, [] { return false; }, 10);
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_THAT(warnings.lines[0], HasSubstr("system bus"));

  // The next start tries again, and fails again with one more line.
  geoclue.start();
  poll_until(geoclue, [&] { return geoclue.status() != LocationStatus::Initializing; });
  EXPECT_EQ(geoclue.status(), LocationStatus::Failed);
  EXPECT_EQ(warnings.lines.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Addresses, NoBus,
                         ::testing::Values(missing_socket(), "not-a-bus-address"));

TEST(GeoClueLocationService, AskingWhetherLocationIsOnWithoutABusLogsNothing) {
  SystemBusAddress bus(missing_socket());
  WarningCapture warnings;
  GeoClueLocationService geoclue;
  EXPECT_TRUE(geoclue.enabled_by_user());
  poll_until(
      geoclue, [] { return false; }, 20);
  EXPECT_TRUE(geoclue.enabled_by_user());
  EXPECT_EQ(geoclue.status(), LocationStatus::Stopped);
  EXPECT_TRUE(warnings.lines.empty());
}

// The answer to a call in flight comes after the service is gone: it must find nothing to touch
// (the address sanitizer build catches a service used after it was freed).
TEST(GeoClueLocationService, AnswersAfterTheServiceIsGoneAreDropped) {
  SystemBusAddress bus(missing_socket());
  WarningCapture warnings;
  {
    GeoClueLocationService geoclue;
    geoclue.start();
  }
  for (int i = 0; i < 50; ++i) {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    g_usleep(2000);
  }
  EXPECT_TRUE(warnings.lines.empty());
}

TEST(GeoClueLocationService, StopEndsTheAttemptWithoutAWarning) {
  SystemBusAddress bus(missing_socket());
  WarningCapture warnings;
  GeoClueLocationService geoclue;
  geoclue.start();
  geoclue.stop();
  EXPECT_EQ(geoclue.status(), LocationStatus::Stopped);
  poll_until(
      geoclue, [] { return false; }, 20);
  EXPECT_EQ(geoclue.status(), LocationStatus::Stopped);
  EXPECT_TRUE(warnings.lines.empty());
}

}  // namespace
}  // namespace qv::platform
