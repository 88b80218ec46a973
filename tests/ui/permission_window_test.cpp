// The in-app permission question of the main scene: a location request whose answer is not known
// yet opens the window through the queue; its answer is stored, and only a location answer comes
// back to the shell as a message.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/native_side/desktop_native_side.h"
#include "platform/permissions/permission_store.h"
#include "shell/app_settings.h"
#include "shell/button_switches.h"
#include "shell/native_qor_plugins.h"
#include "tests/ui/dialog_fixture.h"

namespace qv::test {
namespace {

using platform::PermissionState;
using platform::PermissionStore;

constexpr const char* kReason =
    "The Permission to access this device location is needed to pin point your location on the "
    "map";

class PermissionWindowTest : public DialogTest {
 protected:
  PermissionWindowTest() : store((folder_ / "Permissions.sdat").string()) {
    PermissionStore::install(&store);
    platform::NativeSide::install(&side);
    NativeQorPlugins::Reset();
  }
  ~PermissionWindowTest() override {
    PermissionStore::install(nullptr);
    platform::NativeSide::install(nullptr);
  }
  static std::string saved(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  PermissionStore store;
  platform::DesktopNativeSide side;
};

TEST_F(PermissionWindowTest, TheAnswerIsStoredAndComesBackToTheShell) {
  struct Case {
    const char* button;
    bool granted;
  };
  for (const Case& c : {Case{"Allow", true}, Case{"Don't allow", false}}) {
    SCOPED_TRACE(c.button);
    const std::filesystem::path file = folder_ / (std::string(c.button) + ".sdat");
    PermissionStore fresh(file.string());  // nothing answered yet
    PermissionStore::install(&fresh);
    AppSettings::LocationGranted = false;
    ButtonSwitches::ShowWeatherFactor = 0;  // a denial puts the weather switch back

    AppSettings::HandleLocationAcessRejection("Location Permission Required", kReason);
    frames(3);
    ASSERT_TRUE(WindowOverlayController::IsActive);
    EXPECT_EQ(text("Panel/Title/Title"), "Location Permission Required");
    EXPECT_EQ(text("Panel/Reason/Reason"), kReason);
    tap_element(std::string("Panel/") + c.button);
    run_until_closed();

    EXPECT_EQ(AppSettings::LocationGranted, c.granted);
    EXPECT_EQ(ButtonSwitches::ShowWeatherFactor, c.granted ? 0 : 1);
    EXPECT_EQ(fresh.state(PermissionStore::kCoarseLocation),
              c.granted ? PermissionState::Granted : PermissionState::Denied);
    EXPECT_NE(saved(file).find(std::string(PermissionStore::kFineLocation) +
                               (c.granted ? "=granted" : "=denied")),
              std::string::npos);
    frames(200);  // past the 3 s between requests
    PermissionStore::install(&store);
  }
}

TEST_F(PermissionWindowTest, AKnownAnswerAsksNoMoreAndANotificationAnswerSendsNoMessage) {
  store.set(PermissionStore::kFineLocation, true);
  AppSettings::HandleLocationAcessRejection("Location Permission Required", kReason);
  frames(3);
  EXPECT_FALSE(WindowOverlayController::IsActive);
  EXPECT_TRUE(AppSettings::LocationGranted);

  // A notification request asks through the same window; its denial leaves location alone.
  NativeQorPlugins::AskAccessPermission("Notification permission is required",
                                        "Please enable notification permission in ordeer to "
                                        "schedule notification",
                                        std::string(PermissionStore::kNotifications));
  frames(3);
  ASSERT_TRUE(WindowOverlayController::IsActive);
  tap_element("Panel/Don't allow");
  run_until_closed();
  EXPECT_EQ(store.state(PermissionStore::kNotifications), PermissionState::Denied);
  EXPECT_TRUE(AppSettings::LocationGranted);
}

}  // namespace
}  // namespace qv::test
