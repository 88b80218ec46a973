/*
 * Checks the scripted fake of the location service and the swapping of the service that the whole
 * process uses. The parameterised test starts a fake, polls it once for each further status
 * expected and compares the whole trace with the script's. A second test takes one fake through
 * stop, failure and new starts, and the last installs and removes fakes as the current service.
 */
#include "platform/location/fake_location_service.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "platform/location/geoclue_location_service.h"

namespace qv::platform {
namespace {

using S = LocationStatus;

const LocationFix kRiyadh{24.7136, 46.6753, 20};

struct Script {
  const char* name;
  // Polls that still read Initializing; the one after them settles the outcome. With 3, polls one
  // to three wait and the fourth gives Running.
  int initialising_polls;
  std::optional<LocationFix> outcome;
  // One entry more than there are polls, as the first is the status straight after start().
  std::vector<S> after_start_and_each_poll;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const Script& script, std::ostream* os) {
  *os << script.name;
}

class FakeScripts : public ::testing::TestWithParam<Script> {};

TEST_P(FakeScripts, StartLeadsThroughTheScriptedPollsToTheOutcome) {
  const Script& script = GetParam();
  FakeLocationService fake;
  fake.initialising_polls = script.initialising_polls;
  fake.outcome = script.outcome;
  fake.start();
  std::vector<S> seen{fake.status()};
  for (size_t i = 1; i < script.after_start_and_each_poll.size(); ++i) {
    fake.poll();
    seen.push_back(fake.status());
  }
  EXPECT_EQ(seen, script.after_start_and_each_poll);
  EXPECT_EQ(fake.last_fix().has_value(), script.outcome.has_value());
  if (script.outcome) {
    EXPECT_EQ(fake.last_fix()->latitude, kRiyadh.latitude);
  }
  EXPECT_EQ(fake.starts, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, FakeScripts,
    ::testing::Values(
        Script{"FirstPollRuns", 0, kRiyadh, {S::Initializing, S::Running, S::Running}},
        Script{"ThreePollsThenRuns",
               3,
               kRiyadh,
               {S::Initializing, S::Initializing, S::Initializing, S::Initializing, S::Running}},
        Script{"OnePollThenFails",
               1,
               std::nullopt,
               {S::Initializing, S::Initializing, S::Failed, S::Failed}}),
    [](const ::testing::TestParamInfo<Script>& script) { return script.param.name; });

TEST(FakeLocationService, RunningStaysRunningAndStartAfterStopOrFailureBeginsAgain) {
  FakeLocationService fake;
  fake.set_running(kRiyadh);
  fake.start();
  EXPECT_EQ(fake.status(), S::Running);  // already running: nothing to wait for
  ASSERT_TRUE(fake.last_fix());
  EXPECT_EQ(fake.last_fix()->longitude, kRiyadh.longitude);

  fake.stop();
  EXPECT_EQ(fake.status(), S::Stopped);
  fake.initialising_polls = 1;
  fake.start();
  fake.poll();
  fake.start();  // while it initialises: the script goes on, it does not begin again
  // Had the start above begun the script again, this poll would be its first and still read
  // Initializing.
  fake.poll();
  EXPECT_EQ(fake.status(), S::Failed);
  fake.start();
  EXPECT_EQ(fake.status(), S::Initializing);
  // Starts that change nothing count too: the one while running and the one while initialising.
  EXPECT_EQ(fake.starts, 4);
  EXPECT_EQ(fake.stops, 1);
}

TEST(LocationService, CurrentIsGeoClueUnlessAnotherIsInstalled) {
  EXPECT_NE(dynamic_cast<GeoClueLocationService*>(&LocationService::current()), nullptr);
  FakeLocationService a, b;
  EXPECT_EQ(LocationService::install(&a), nullptr);
  EXPECT_EQ(&LocationService::current(), &a);
  EXPECT_EQ(LocationService::install(&b), &a);
  // Both fakes live on this stack, so the default must be back before they go.
  EXPECT_EQ(LocationService::install(nullptr), &b);
  EXPECT_NE(dynamic_cast<GeoClueLocationService*>(&LocationService::current()), nullptr);
}

}  // namespace
}  // namespace qv::platform
